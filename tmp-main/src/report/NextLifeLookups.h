// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/NextLifeTables.h"

#include <cstdint>
#include <string_view>

namespace vorselin {

// The next-life tables read by their natural keys (year 1890..1999, month 1..12, letter
// 'M'..'Z', code 1..74, position 1..7, ...); 0 or an empty text for a key outside its range.

constexpr char YearLetter(int year) {
    // Both ends are tested before the subtraction, as an earlier year would wrap to a huge index.
    // The '\0' is outside 'M' to 'Z', so NextBirthYear answers 0 for it.
    return year >= FirstNextLifeYear && year <= LastNextLifeYear
               ? YearLetters[static_cast<size_t>(year - FirstNextLifeYear)]
               : '\0';
}

// Month 3 with letter 'O' reads row 2, column 2.
constexpr uint16_t NextBirthYear(int month, char letter) {
    return month >= 1 && month <= 12 && letter >= 'M' && letter <= 'Z'
               ? NextBirthYears[static_cast<size_t>(month - 1)][static_cast<size_t>(letter - 'M')]
               : 0;
}

constexpr std::string_view NextPlace(int code) {
    return code >= 1 && code <= 74 ? NextPlaces[static_cast<size_t>(code - 1)] : std::string_view{};
}

// The letter picks the row and the position the column: 'B' with 7 reads [1][6].
constexpr std::string_view NextOccupation(char monthLetter, int position) {
    return monthLetter >= 'A' && monthLetter <= 'D' && position >= 1 && position <= 7
               ? NextOccupations[static_cast<size_t>(monthLetter - 'A')]
                                [static_cast<size_t>(position - 1)]
               : std::string_view{};
}

// WriteNextLifePart passes the code's remainder by 2 as the parity.
constexpr std::string_view NextCharacter(int position, int parity) {
    return position >= 1 && position <= 7 && (parity == 0 || parity == 1)
               ? NextCharacters[static_cast<size_t>(position - 1)][static_cast<size_t>(parity)]
               : std::string_view{};
}

// A column of 0, which DayCells holds for a day its grid row lacks, gives an empty text instead of
// wrapping the index.
constexpr std::string_view LifeTask(int dayRange, int column) {
    return dayRange >= 1 && dayRange <= 3 && column >= 1 && column <= 7
               ? LifeTasks[static_cast<size_t>(dayRange - 1)][static_cast<size_t>(column - 1)]
               : std::string_view{};
}

} // namespace vorselin
