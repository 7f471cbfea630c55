// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorselin {

// The most characters (UTF-16 units, as the box counts them) a birth-date box holds; a longer
// paste is cut to its first part.
inline constexpr int LongestBirthDateText = 4096;

// What a rejected birth-date text is told, wherever it was typed.
inline constexpr std::string_view ExpectedDateForm = "ожидается ДД.ММ.ГГГГ, например 01.01.1998";
// What a rejected today is told.
inline constexpr std::string_view ExpectedTodayForm =
    "ожидается ГГГГ-ММ-ДД или ДД.ММ.ГГГГ, например 2024-03-15";

// Numbers of the last parse; Day, Month and Year may hold partial values when the text is
// not accepted (conversion stops at the first group that is not a number).
struct DateParseResult {
    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;
    bool Accepted = false;

    BirthDate Date() const {
        return {static_cast<uint16_t>(Day), static_cast<uint16_t>(Month),
                static_cast<uint16_t>(Year)};
    }
};

// The loose birth-date syntax of the dialog: day, month and year in that order, separated by
// any of . , - / : ; with blanks and every other character ignored, a four-digit year; the
// date is accepted when IsAcceptedBirthDate says so. text is UTF-8 (any bytes are safe). Runs in
// time linear in the text and stops reading once the year has been read.
DateParseResult ParseBirthDateText(std::string_view text);

// The batch's short way: the plain form DD.MM.YYYY and nothing else, no blank, no other
// separator. Gives the date exactly when ParseBirthDateText accepts such a text, with the same
// numbers; for every other text it gives nothing, and ParseBirthDateText decides.
inline std::optional<BirthDate> ParsePlainDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') {
        return std::nullopt;
    }
    const auto digit = [text](size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(text[i])) - unsigned{'0'};
    };
    const unsigned d0 = digit(0), d1 = digit(1), d3 = digit(3), d4 = digit(4);
    const unsigned d6 = digit(6), d7 = digit(7), d8 = digit(8), d9 = digit(9);
    if (d0 > 9 || d1 > 9 || d3 > 9 || d4 > 9 || d6 > 9 || d7 > 9 || d8 > 9 || d9 > 9) {
        return std::nullopt;
    }
    const unsigned day = d0 * 10 + d1;
    const unsigned month = d3 * 10 + d4;
    const unsigned year = d6 * 1000 + d7 * 100 + d8 * 10 + d9;
    if (!IsAcceptedBirthDate(day, month, year)) {
        return std::nullopt;
    }
    return BirthDate{static_cast<uint16_t>(day), static_cast<uint16_t>(month),
                     static_cast<uint16_t>(year)};
}

// A given today (the command line's --today, the page's today=): YYYY-MM-DD or DD.MM.YYYY,
// a real calendar date of the years 1..9999.
std::optional<CalendarDate> ParseTodayText(std::string_view text);

} // namespace vorselin
