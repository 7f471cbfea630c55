// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vorselin {

// Short meanings of the digits 0..9 (0 is empty).
extern const std::array<std::string_view, 10> DigitMeanings;

struct Plans {
    int32_t YearPlanNumber = 0;
    int32_t MonthPlanNumber = 0;
    int32_t DayPlanNumber = 0;
};

// The year, month and day plan numbers of a calendar date for a birth day and month.
Plans PlanNumbers(int32_t birthDay, int32_t birthMonth, CalendarDate date);

} // namespace vorselin
