// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/DateText.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // The lines point into the object's own text.
    PlanDays(const PlanDays&) = delete;
    PlanDays& operator=(const PlanDays&) = delete;

    static constexpr int Days = 31;

    CalendarDate Today() const { return FToday; }
    // " Планы на (сегодня - <today>):"
    std::string_view Heading() const { return FHeading; }
    // The 31 plan lines of a birth date; none for a day or month beyond what the dialog
    // accepts, which has no prepared lines.
    std::span<const std::string_view> Lines(const BirthDate& birth) const;
    // The same lines end to end, each followed by a line feed, and their lengths; empty where
    // Lines is.
    std::string_view Block(const BirthDate& birth) const;
    std::span<const uint32_t> Lengths(const BirthDate& birth) const;
    // Plan line k (0..30) of any birth date, made on the spot.
    std::string Line(const BirthDate& birth, int k) const;

  private:
    static constexpr int32_t MinSum = 1 + 1;
    static constexpr int32_t MaxSum = 31 + 12;
    std::string MakeLine(int32_t sum, size_t k) const;

    CalendarDate FToday;
    std::string FHeading;
    std::array<CalendarDate, Days> FDates;
    std::array<std::string, Days> FStarts; // " 15.03.2024 пт: ("
    // The lines of each sum in turn, each followed by a line feed; each of them in FText, its
    // length, and where each sum's lines start.
    std::string FText;
    std::vector<std::string_view> FLines;
    std::vector<uint32_t> FLengths;
    std::vector<size_t> FSumStarts;
};

// The heading line and one plan line for today and each of the next 30 days.
void WriteDayPlansSection(ReportWriter& out, const BirthDate& birth, const PlanDays& days);

} // namespace vorselin
