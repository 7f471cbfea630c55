// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/BirthNumbers.h"

#include <array>
#include <cstdint>

namespace vorselin {

namespace {

// Every number whose digits the square counts is counted as two digits (a day, a month, each
// half of the year, the four numbers). The ten counts are kept packed, six bits
// a digit, so counting a number is one addition of its entry in a table made once. A count
// runs from -2 to 16; each field starts at CountBias, so it never goes below zero and never
// borrows from its neighbour.
constexpr int CountBits = 6;
constexpr uint64_t CountMask = (uint64_t{1} << CountBits) - 1;
constexpr int32_t CountBias = 8;

constexpr uint64_t CountOne(int32_t digit) {
    return uint64_t{1} << (CountBits * digit);
}

// A two-digit number's digit counts, packed, and the sum of its digits.
struct Pair {
    uint64_t Counts;
    int32_t DigitSum;
};

constexpr std::array<Pair, 100> Pairs = [] {
    std::array<Pair, 100> pairs{};
    for (int32_t n = 0; n < 100; ++n) {
        pairs[static_cast<size_t>(n)] = {CountOne(n % 10) + CountOne(n / 10), n % 10 + n / 10};
    }
    return pairs;
}();

constexpr uint64_t BiasedZero = [] {
    uint64_t zero = 0;
    for (int32_t d = 0; d < 10; ++d) {
        zero += CountOne(d) * CountBias;
    }
    return zero;
}();

} // namespace

void ComputeBirthNumbers(const BirthDate& date, BirthNumbers& numbers, DigitSquare& square) {
    // A day or month below 10 counts its tens digit 0, as if written "01.01.1998". Only the
    // lowest two digits of the day and month and four of the year take part.
    const Pair& day = Pairs[date.Day % 100u];
    const Pair& month = Pairs[date.Month % 100u];
    const Pair& high = Pairs[date.Year / 100u % 100u];
    const Pair& low = Pairs[date.Year % 100u];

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

    // Every number counted here is below 100. The square counts the difference, not the
    // fourth number.
    uint64_t packed = BiasedZero + day.Counts + month.Counts + high.Counts + low.Counts +
                      Pairs[static_cast<size_t>(first)].Counts +
                      Pairs[static_cast<size_t>(second)].Counts +
                      Pairs[static_cast<size_t>(difference)].Counts;
    const uint64_t thirdCounts = Pairs[static_cast<size_t>(third)].Counts;
    packed = negative ? packed - thirdCounts : packed + thirdCounts;

    int32_t* const counts = square.DigitCounts.data();
    for (int32_t d = 0; d < 10; ++d) {
        counts[d] = static_cast<int32_t>(packed >> (CountBits * d) & CountMask) - CountBias;
    }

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
