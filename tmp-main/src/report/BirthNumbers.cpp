// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/BirthNumbers.h"

#include "report/PackedDigitCounts.h"

#include <cstdint>

namespace vorselin {

void ComputeBirthNumbers(const BirthDate& date, BirthNumbers& numbers, DigitSquare& square) {
    // A day or month below 10 counts its tens digit 0, as if written "01.01.1998". Only the
    // lowest two digits of the day and month and four of the year take part.
    using Pair = PackedDigitCounts::Pair;
    const Pair& day = PackedDigitCounts::Of(date.Day % 100u);
    const Pair& month = PackedDigitCounts::Of(date.Month % 100u);
    const Pair& high = PackedDigitCounts::Of(date.Year / 100u % 100u);
    const Pair& low = PackedDigitCounts::Of(date.Year % 100u);

    const int32_t first = day.DigitSum + month.DigitSum + high.DigitSum + low.DigitSum;
    const int32_t second = ReduceDigits(first, 2);
    const int32_t difference = first - second;
    const int32_t t = second - 2 * LeadingDigitOfDay(date.Day);
    const bool negative = t < 0;
    const int32_t third = negative ? -t : t;

    numbers.FirstNumber = first;
    numbers.SecondNumber = second;
    numbers.DifferenceNumber = difference;
    numbers.ThirdNumber = third;
    numbers.ThirdNegative = negative;
    numbers.FourthNumber = ReduceDigits(third, 2);

    // The square counts the digits of the date and of the first, second, difference and
    // third numbers (not the fourth); a negative third takes its digits away. Every number
    // counted here is below 100.
    PackedDigitCounts packed;
    packed.Add(day);
    packed.Add(month);
    packed.Add(high);
    packed.Add(low);
    packed.Add(PackedDigitCounts::Of(static_cast<uint32_t>(first)));
    packed.Add(PackedDigitCounts::Of(static_cast<uint32_t>(second)));
    packed.Add(PackedDigitCounts::Of(static_cast<uint32_t>(difference)));
    const Pair& thirdDigits = PackedDigitCounts::Of(static_cast<uint32_t>(third));
    if (negative) {
        packed.Subtract(thirdDigits);
    } else {
        packed.Add(thirdDigits);
    }
    packed.Unpack(square.DigitCounts);
    const int32_t* const counts = square.DigitCounts.data();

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
