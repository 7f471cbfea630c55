// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DateText.h"

#include <array>

namespace vorselin {

namespace {

// "00" to "99": every plan line writes a date, so its four pairs of digits are looked up.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Needs v at most 99: the second read is then at index 199, the last of the table. Writes two
// characters and no terminator.
void PutPair(char* p, unsigned v) {
    p[0] = DigitPairs[2 * v];
    p[1] = DigitPairs[2 * v + 1];
}

} // namespace

std::string FormatDateRussian(CalendarDate date) {
    const unsigned d = static_cast<unsigned>(date.day());
    const unsigned m = static_cast<unsigned>(date.month());
    const int y = static_cast<int>(date.year());
    // Each pair must fit 0..99, or PutPair would read past the table. Year 2024 splits into 20 and
    // 24.
    if (d <= 99 && m <= 99 && y >= 0 && y <= 9999) {
        // Ten dots to begin with: the pairs cover the rest, so the dots at 2 and 5 stay as
        // separators.
        std::string s(10, '.');
        PutPair(&s[0], d);
        PutPair(&s[3], m);
        PutPair(&s[6], static_cast<unsigned>(y) / 100);
        PutPair(&s[8], static_cast<unsigned>(y) % 100);
        return s;
    }
    std::string s = "00.00.";
    s[0] = static_cast<char>('0' + d / 10 % 10);
    s[1] = static_cast<char>('0' + d % 10);
    s[3] = static_cast<char>('0' + m / 10 % 10);
    s[4] = static_cast<char>('0' + m % 10);
    const std::string year = std::to_string(y);
    // Pads short years to four digits; longer ones keep all of theirs, so 12345 makes an
    // eleven-character date.
    if (year.size() < 4) {
        s.append(4 - year.size(), '0');
    }
    s += year;
    return s;
}

} // namespace vorselin
