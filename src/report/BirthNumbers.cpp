// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/BirthNumbers.h"

namespace vorselin {

void ComputeBirthNumbers(const BirthDate& date, BirthNumbers& numbers, DigitSquare& square) {
    square = DigitSquare{};
    // Plain indexing keeps the exhaustive tests quick in unoptimised builds too.
    int32_t* const counts = square.DigitCounts.data();

    // A day or month below 10 counts its tens digit 0, as if written "01.01.1998".
    const int32_t day = date.Day;
    const int32_t month = date.Month;
    const int32_t year = date.Year;
    const int32_t dateDigits[8] = {day % 10,  day / 10 % 10,  month % 10,      month / 10 % 10,
                                   year % 10, year / 10 % 10, year / 100 % 10, year / 1000 % 10};

    int32_t first = 0;
    for (const int32_t d : dateDigits) {
        first += d;
        ++counts[d];
    }

    const int32_t second = ReduceDigits(first, 2);
    const int32_t difference = first - second;
    // The leading digit of the day: for days 1..9 that is the day itself.
    const int32_t leading = day >= 10 ? day / 10 % 10 : day;
    const int32_t t = second - 2 * leading;
    const bool negative = t < 0;
    const int32_t third = negative ? -t : t;

    numbers.FirstNumber = first;
    numbers.SecondNumber = second;
    numbers.DifferenceNumber = difference;
    numbers.ThirdNumber = third;
    numbers.ThirdNegative = negative;
    numbers.FourthNumber = ReduceDigits(third, 2);

    // The square counts the difference, not the fourth number.
    ++counts[first % 10];
    ++counts[first / 10 % 10];
    ++counts[second % 10];
    ++counts[second / 10 % 10];
    ++counts[difference % 10];
    ++counts[difference / 10 % 10];
    const int32_t sign = negative ? -1 : 1;
    counts[third % 10] += sign;
    counts[third / 10 % 10] += sign;

    int32_t* const sums = square.LineSums.data();
    sums[0] = counts[1] + counts[4] + counts[7];
    sums[1] = counts[2] + counts[5] + counts[8];
    sums[2] = counts[3] + counts[6] + counts[9];
    sums[3] = counts[1] + counts[2] + counts[3];
    sums[4] = counts[4] + counts[5] + counts[6];
    sums[5] = counts[7] + counts[8] + counts[9];
    square.LivesNumber = sums[0] + sums[1] + sums[2];
}

} // namespace vorselin
