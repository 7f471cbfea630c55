// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DateText.h"

namespace vorselin {

// Builds DD.MM.YYYY through PutDateRecord when each field fits its fixed width, and piece by piece
// otherwise, so that no year digit is lost.
std::string FormatDateRussian(CalendarDate date) {
    const unsigned d = static_cast<unsigned>(date.day());
    const unsigned m = static_cast<unsigned>(date.month());
    const int y = static_cast<int>(date.year());
    // PutDigitPair works modulo 100, so year 12024 would come out as 2024; such years go to
    // std::to_string below.
    if (d <= 99 && m <= 99 && y >= 0 && y <= 9999) {
        std::string s(10, '.');
        PutDateRecord(s.data(), d, m, static_cast<unsigned>(y));
        return s;
    }
    std::string s = "00.00.";
    s[0] = static_cast<char>('0' + d / 10 % 10);
    s[1] = static_cast<char>('0' + d % 10);
    s[3] = static_cast<char>('0' + m / 10 % 10);
    s[4] = static_cast<char>('0' + m % 10);
    const std::string year = std::to_string(y);
    if (year.size() < 4) {
        s.append(4 - year.size(), '0');
    }
    s += year;
    return s;
}

} // namespace vorselin
