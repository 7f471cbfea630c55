// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/TextEncoding.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>

namespace vorselin {

// Writes a calendar date as the user's locale does; the core never asks the locale itself.
using DateFormatter = std::function<std::string(CalendarDate)>;

// "00" to "99": dates and numbers are written from this table, two digits at a time.
inline constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The two low digits of v at p; returns the place after them.
inline char* PutDigitPair(char* p, unsigned v) {
    std::memcpy(p, &DigitPairs[size_t{2} * (v % 100)], 2);
    return p + 2;
}

// A date as DD.MM.YYYY, the record that the report's dates, the square's title and the CSV's
// first field share: the day and month as two digits, the year as its four low digits; ten
// bytes at p. Returns the place after them.
inline char* PutDateRecord(char* p, unsigned day, unsigned month, unsigned year) {
    p = PutDigitPair(p, day);
    *p++ = '.';
    p = PutDigitPair(p, month);
    *p++ = '.';
    p = PutDigitPair(p, year / 100);
    return PutDigitPair(p, year);
}

inline std::string DateRecord(const BirthDate& date) {
    std::string s(10, '.');
    PutDateRecord(s.data(), date.Day, date.Month, date.Year);
    return s;
}

// The Russian short date format: dd.MM.yyyy, as in 15.03.2024.
std::string FormatDateRussian(CalendarDate date);

// A locale's short date as a file in Windows-1251 can hold it: the locale's own text where the
// code page has every character, else the same pattern in Latin digits (Arabic or Persian
// digits are not in it), else DD.MM.YYYY. localeText(latin) gives the locale's text in UTF-8.
template <class LocaleText>
std::string Windows1251DateText(CalendarDate date, LocaleText&& localeText) {
    std::string text = localeText(false);
    if (FitsWindows1251(text)) {
        return text;
    }
    text = localeText(true);
    if (FitsWindows1251(text)) {
        return text;
    }
    return FormatDateRussian(date);
}

} // namespace vorselin
