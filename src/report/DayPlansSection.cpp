// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DayPlansSection.h"

#include "report/CharacterSection.h"
#include "report/ReportWriter.h"

#include <string>

namespace vorselin {

constexpr std::array<std::string_view, 7> WeekdayAbbreviations{
    "вс", "пн", "вт", "ср", "чт", "пт", "сб",
};

namespace {

constexpr std::string_view HeadingPrefix = " Планы на (сегодня - ";
constexpr std::string_view HeadingSuffix = "):";
constexpr int PlanDays = 31;

} // namespace

void WriteDayPlansSection(ReportWriter& out, const BirthDate& birth, CalendarDate today,
                          const DateFormatter& formatDate) {
    // One buffer for all 32 lines; the date text's length depends on the caller's format.
    std::string line;
    line.reserve(128);

    line.append(HeadingPrefix).append(formatDate(today)).append(HeadingSuffix);
    out.AddLine(line);

    for (int k = 0; k < PlanDays; ++k) {
        const CalendarDate date = AddDays(today, k);
        // Always 1..9, so the digit is the number itself.
        const int32_t digit = PlanNumbers(birth.Day, birth.Month, date).DayPlanNumber % 10;

        line.clear();
        line.append(" ").append(formatDate(date)).append(" ");
        line.append(WeekdayAbbreviations[WeekdayIndex(date)]).append(": (");
        line.push_back(static_cast<char>('0' + digit));
        line.append(") ").append(DigitMeanings[static_cast<size_t>(digit)]);
        out.AddLine(line);
    }
}

} // namespace vorselin
