// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/PlanNumbers.h"

#include "report/BirthNumbers.h"

namespace vorselin {

// Holds the digit meanings, indexed by the digit itself, and computes the plan numbers as a chain:
// the year's number feeds the month's, and the month's feeds the day's.
constexpr std::array<std::string_view, 10> DigitMeanings{
    "",
    "Становление, задача, планирование",
    "Поиск",
    "Коррекция",
    "Работа",
    "Выход в информ. поле Земли",
    "Гармония тела и духа, информ.",
    "Катастрофы и др. испытания",
    "Отдача долгов (бесконечность)",
    "Энергия или новое начало",
};

Plans PlanNumbers(int32_t birthDay, int32_t birthMonth, CalendarDate date) {
    const auto year = static_cast<int32_t>(static_cast<int>(date.year()));
    const auto month = static_cast<int32_t>(static_cast<unsigned>(date.month()));
    const auto day = static_cast<int32_t>(static_cast<unsigned>(date.day()));
    Plans plans;
    // The three steps must keep this order, each reading the field set before it. Birth day 15,
    // month 3 and year 2024 enter as 2042.
    plans.YearPlanNumber = ReduceDigits(birthDay + birthMonth + year, 4);
    plans.MonthPlanNumber = ReduceDigits(plans.YearPlanNumber + month, 2);
    plans.DayPlanNumber = ReduceDigits(plans.MonthPlanNumber + day, 2);
    return plans;
}

} // namespace vorselin
