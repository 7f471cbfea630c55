// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DayPlansSection.h"

#include "report/BirthNumbers.h"
#include "report/CharacterSection.h"
#include "report/ReportWriter.h"

#include <initializer_list>
#include <string>

namespace vorselin {

constexpr std::array<std::string_view, 7> WeekdayAbbreviations{
    "вс", "пн", "вт", "ср", "чт", "пт", "сб",
};

namespace {

constexpr std::string_view HeadingPrefix = " Планы на (сегодня - ";
constexpr std::string_view HeadingSuffix = "):";
constexpr int PlanDays = 31;

// Joins parts in a stack buffer; only a date format longer than any locale's spills into the
// heap string.
class Line {
  public:
    std::string_view Join(std::initializer_list<std::string_view> parts) {
        size_t size = 0;
        for (const std::string_view part : parts)
            size += part.size();
        char* p = FData;
        if (size > sizeof FData) {
            FSpill.resize(size);
            p = FSpill.data();
        }
        char* const start = p;
        for (const std::string_view part : parts)
            p += part.copy(p, part.size());
        return {start, size};
    }

  private:
    char FData[192];
    std::string FSpill;
};

} // namespace

void WriteDayPlansSection(ReportWriter& out, const BirthDate& birth, CalendarDate today,
                          const DateFormatter& formatDate) {
    Line line;
    out.AddLine(line.Join({HeadingPrefix, formatDate(today), HeadingSuffix}));

    // The days are walked one by one: the weekday steps on, and the year and month plan
    // numbers change only where a new month begins.
    CalendarDate date = today;
    unsigned weekday = WeekdayIndex(today);
    Plans plans = PlanNumbers(birth.Day, birth.Month, date);
    for (int k = 0; k < PlanDays; ++k) {
        if (k > 0) {
            date = AddDays(date, 1);
            weekday = (weekday + 1) % 7;
            if (date.day() == std::chrono::day{1}) {
                plans = PlanNumbers(birth.Day, birth.Month, date);
            }
        }
        // The day plan number as PlanNumbers makes it; always 1..9, so the digit is the number.
        const auto day = static_cast<int32_t>(static_cast<unsigned>(date.day()));
        const int32_t digit = ReduceDigits(plans.MonthPlanNumber + day, 2) % 10;
        const char digitText[1] = {static_cast<char>('0' + digit)};
        out.AddLine(line.Join({" ", formatDate(date), " ", WeekdayAbbreviations[weekday], ": (",
                               std::string_view(digitText, 1), ") ",
                               DigitMeanings[static_cast<size_t>(digit)]}));
    }
}

} // namespace vorselin
