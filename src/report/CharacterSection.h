// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/BirthNumbers.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vorselin {

class ReportWriter;

// Short meanings of the digits 0..9 (0 is empty).
extern const std::array<std::string_view, 10> DigitMeanings;
// Indexed by ThirdNegative: "нет", "да".
extern const std::array<std::string_view, 2> ContradictionWords;
// The bar labels of LineSums 0..5: a name padded to 13, a colon and a blank.
extern const std::array<std::string_view, 6> LineSumLabels;

struct Plans {
    int32_t YearPlanNumber = 0;
    int32_t MonthPlanNumber = 0;
    int32_t DayPlanNumber = 0;
};

// The year, month and day plan numbers of a calendar date for a birth day and month.
Plans PlanNumbers(int32_t birthDay, int32_t birthMonth, CalendarDate date);

void WriteCharacterSection(ReportWriter& out, const BirthDate& birth, const BirthNumbers& numbers,
                           const DigitSquare& square, CalendarDate today);

} // namespace vorselin
