// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/DateText.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorselin {

class ReportWriter;

// Weekday abbreviations, 0 = Sunday.
extern const std::array<std::string_view, 7> WeekdayAbbreviations;

// What a report takes from today, made once and shared by every report written on that day:
// the dates are formatted and walked once, not once a report. The plan numbers add the birth
// day and month before anything else, so the 31 plan lines are the same for every birth date
// of the same day-plus-month sum; they are made for each such sum.
class PlanDays {
  public:
    PlanDays(CalendarDate today, const DateFormatter& formatDate);

    static constexpr int Days = 31;

    CalendarDate Today() const { return FToday; }
    // " Планы на (сегодня - <today>):"
    std::string_view Heading() const { return FHeading; }
    // The 31 plan lines of a birth date, each followed by a line feed. spare is only used for
    // a day or month beyond what the dialog accepts, which has no prepared lines.
    std::string_view Lines(const BirthDate& birth, std::string& spare) const;

  private:
    static constexpr int32_t MinSum = 1 + 1;
    static constexpr int32_t MaxSum = 31 + 12;
    void AppendLines(std::string& out, int32_t sum) const;

    CalendarDate FToday;
    std::string FHeading;
    std::array<CalendarDate, Days> FDates;
    std::array<std::string, Days> FStarts;              // " 15.03.2024 пт: ("
    std::string FLines;                                 // the lines of each sum in turn
    std::array<size_t, MaxSum - MinSum + 2> FLinesAt{}; // where those of each sum start
};

// The heading line and one plan line for today and each of the next 30 days.
void WriteDayPlansSection(ReportWriter& out, const BirthDate& birth, const PlanDays& days);

} // namespace vorselin
