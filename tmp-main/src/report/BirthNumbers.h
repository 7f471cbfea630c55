// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <array>
#include <cstdint>

namespace vorselin {

// One step of the reduction: the sum of the W lowest decimal digits of n (n >= 0).
inline int32_t SumLowDigits(int32_t n, int W) {
    int32_t sum = 0;
    for (int k = 0; k < W; ++k) {
        sum += n % 10;
        n /= 10;
    }
    return sum;
}

// Repeated sum of the W lowest decimal digits while n > 9 (W is 2, 3 or 4). Inline: the
// callers pass W as a constant, and below 10^W the whole loop is one remainder.
inline int32_t ReduceDigits(int32_t n, int W) {
    // Below 10^W every step adds all the digits, so the result is the digital root.
    int32_t limit = 1;
    for (int k = 0; k < W && k < 9; ++k)
        limit *= 10;
    if (n < limit)
        return n <= 9 ? n : 1 + (n - 1) % 9;

    while (n > 9) {
        // Only the W lowest digits take part: ReduceDigits(100, 2) is 0.
        n = SumLowDigits(n, W);
    }
    return n;
}

// The day's first non-zero digit as the date is written (05 -> 5, 10 -> 1, 29 -> 2): its tens
// digit, or for the days 1..9 the day itself. Both calculations take the third number from it.
inline int32_t LeadingDigitOfDay(uint16_t day) {
    return day >= 10 ? day / 10 % 10 : day;
}

struct BirthNumbers {
    int32_t FirstNumber = 0;
    int32_t SecondNumber = 0;
    int32_t DifferenceNumber = 0;
    int32_t ThirdNumber = 0;
    bool ThirdNegative = false;
    int32_t FourthNumber = 0;
};

struct DigitSquare {
    std::array<int32_t, 10> DigitCounts{};
    int32_t LivesNumber = 0;
    std::array<int32_t, 6> LineSums{};
};

void ComputeBirthNumbers(const BirthDate& date, BirthNumbers& numbers, DigitSquare& square);

} // namespace vorselin
