// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The square's digit counts kept packed, for speed only: ComputeBirthNumbers says which numbers
// are counted; this says how counting them is made cheap.
//
// Every number whose digits the square counts is below 100 and counted as two digits (a day, a
// month, each half of the year, the working numbers). The ten counts are kept packed, six bits
// a digit, so counting a number is one addition of its entry in a table made once. A count
// runs from -2 to 16; each field starts at a bias of 8, so it never goes below zero and never
// borrows from its neighbour.

#include <array>
#include <cstdint>

namespace vorselin {

namespace packed_digits {

inline constexpr int CountBits = 6;
inline constexpr uint64_t CountMask = (uint64_t{1} << CountBits) - 1;
inline constexpr int32_t CountBias = 8;

constexpr uint64_t CountOne(int32_t digit) {
    return uint64_t{1} << (CountBits * digit);
}

// A two-digit number's digit counts, packed, and the sum of its digits.
struct Pair {
    uint64_t Counts;
    int32_t DigitSum;
};

inline constexpr std::array<Pair, 100> Pairs = [] {
    std::array<Pair, 100> pairs{};
    for (int32_t n = 0; n < 100; ++n) {
        pairs[static_cast<size_t>(n)] = {CountOne(n % 10) + CountOne(n / 10), n % 10 + n / 10};
    }
    return pairs;
}();

inline constexpr uint64_t BiasedZero = [] {
    uint64_t zero = 0;
    for (int32_t d = 0; d < 10; ++d) {
        zero += CountOne(d) * CountBias;
    }
    return zero;
}();

} // namespace packed_digits

class PackedDigitCounts {
  public:
    using Pair = packed_digits::Pair;

    // n below 100; below 10 its tens digit is 0, as in "01.01.1998".
    static const Pair& Of(uint32_t n) { return packed_digits::Pairs[n]; }

    void Add(const Pair& pair) { FPacked += pair.Counts; }
    void Subtract(const Pair& pair) { FPacked -= pair.Counts; }

    void Unpack(std::array<int32_t, 10>& counts) const {
        using namespace packed_digits;
        for (int32_t d = 0; d < 10; ++d) {
            counts[static_cast<size_t>(d)] =
                static_cast<int32_t>(FPacked >> (CountBits * d) & CountMask) - CountBias;
        }
    }

  private:
    uint64_t FPacked = packed_digits::BiasedZero;
};

} // namespace vorselin
