// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/ClassicalNumbers.h"

#include "report/BirthNumbers.h"

namespace vorselin {

namespace {

// Zeros are not counted: the square has no place for them.
void CountDigits(std::array<int32_t, 10>& counts, int32_t n) {
    for (; n > 0; n /= 10) {
        if (n % 10 != 0) {
            ++counts[static_cast<size_t>(n % 10)];
        }
    }
}

} // namespace

ClassicalNumbers ComputeClassicalNumbers(const BirthDate& date) {
    // As the book's calculation takes them: the two low digits of the day and the month, the
    // four of the year; a day or month below 10 has the tens digit 0.
    const int32_t day = date.Day % 100;
    const int32_t month = date.Month % 100;
    const int32_t year = date.Year % 10000;

    ClassicalNumbers n;
    n.FirstNumber = SumLowDigits(day, 2) + SumLowDigits(month, 2) + SumLowDigits(year, 4);
    // One step each: the first is at most 56 and the third at most 54, two digits.
    n.SecondNumber = SumLowDigits(n.FirstNumber, 2);
    n.ThirdNumber = n.FirstNumber - 2 * LeadingDigitOfDay(date.Day);
    const int32_t third = n.ThirdNumber < 0 ? -n.ThirdNumber : n.ThirdNumber;
    n.FourthNumber = SumLowDigits(third, 2);

    for (const int32_t counted :
         {day, month, year, n.FirstNumber, n.SecondNumber, third, n.FourthNumber}) {
        CountDigits(n.DigitCounts, counted);
    }
    for (size_t i = 0; i < ClassicalLines.size(); ++i) {
        for (const int digit : ClassicalLines[i].Digits) {
            n.LineSums[i] += n.DigitCounts[static_cast<size_t>(digit)];
        }
    }
    return n;
}

} // namespace vorselin
