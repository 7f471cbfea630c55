// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The classical Pythagorean square, which most other tools show: shown beside the book's so
// that a user who compares sees where the numbers come from. The report never uses it.

#include "report/BirthDate.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vorselin {

struct ClassicalNumbers {
    int32_t FirstNumber = 0;  // the sum of the eight digits of the date
    int32_t SecondNumber = 0; // the sum of the first number's digits, one step (29 -> 11)
    int32_t ThirdNumber = 0;  // the first minus twice the day's leading digit; may be negative
    int32_t FourthNumber = 0; // the sum of the third number's digits, without its sign
    // How often each digit 1..9 occurs among the date's digits and those of the four numbers
    // (a negative third's as of its absolute value). Zeros are not counted: entry 0 stays 0.
    std::array<int32_t, 10> DigitCounts{};
    // The digits of each of ClassicalLines, in its order: the sums of their counts.
    std::array<int32_t, 8> LineSums{};
};

// A line of the classical square: three cells whose digits are added up, and its name. The
// names are the classical school's; the book names its own six lines otherwise (its
// «Духовность» is the column 1-2-3, not a diagonal).
struct ClassicalLine {
    std::array<int, 3> Digits;
    std::string_view Name;
};

// The rows, the columns and the two diagonals, as the grid shows the digits 1 4 7 | 2 5 8 |
// 3 6 9 row by row.
inline constexpr std::array<ClassicalLine, 8> ClassicalLines{{
    {{1, 4, 7}, "Цель"},
    {{2, 5, 8}, "Семья"},
    {{3, 6, 9}, "Привычки"},
    {{1, 2, 3}, "Самооценка"},
    {{4, 5, 6}, "Быт"},
    {{7, 8, 9}, "Талант"},
    {{1, 5, 9}, "Духовность"},
    {{3, 5, 7}, "Темперамент"},
}};

// The same rules for every year: no other start for the years from 2000.
ClassicalNumbers ComputeClassicalNumbers(const BirthDate& date);

} // namespace vorselin
