// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <array>
#include <cstdint>

namespace vorselin {

// Repeated sum of the W lowest decimal digits while n > 9 (W is 2, 3 or 4).
int32_t ReduceDigits(int32_t n, int W);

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
