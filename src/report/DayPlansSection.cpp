// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DayPlansSection.h"

#include "report/CharacterSection.h"
#include "report/ReportWriter.h"

namespace vorselin {

constexpr std::array<std::string_view, 7> WeekdayAbbreviations{
    "вс", "пн", "вт", "ср", "чт", "пт", "сб",
};

PlanDays::PlanDays(CalendarDate today, const DateFormatter& formatDate) : FToday(today) {
    FHeading = " Планы на (сегодня - ";
    FHeading += formatDate(today);
    FHeading += "):";
    for (size_t k = 0; k < Days; ++k) {
        FDates[k] = AddDays(today, static_cast<int>(k));
        std::string& start = FStarts[k];
        start = ' ';
        start += formatDate(FDates[k]);
        start += ' ';
        start += WeekdayAbbreviations[WeekdayIndex(FDates[k])];
        start += ": (";
    }
    for (int32_t sum = MinSum; sum <= MaxSum; ++sum) {
        FLinesAt[static_cast<size_t>(sum - MinSum)] = FLines.size();
        AppendLines(FLines, sum);
    }
    FLinesAt.back() = FLines.size();
}

void PlanDays::AppendLines(std::string& out, int32_t sum) const {
    for (size_t k = 0; k < Days; ++k) {
        // PlanNumbers adds the birth day and month before anything else: the sum stands for
        // both. The day plan number is always 1..9, so its last digit is the number itself.
        const int32_t digit = PlanNumbers(sum, 0, FDates[k]).DayPlanNumber % 10;
        out += FStarts[k];
        out += static_cast<char>('0' + digit);
        out += ") ";
        out += DigitMeanings[static_cast<size_t>(digit)];
        out += '\n';
    }
}

std::string_view PlanDays::Lines(const BirthDate& birth, std::string& spare) const {
    const int32_t sum = int32_t{birth.Day} + int32_t{birth.Month};
    if (sum < MinSum || sum > MaxSum) {
        spare.clear();
        AppendLines(spare, sum);
        return spare;
    }
    const auto i = static_cast<size_t>(sum - MinSum);
    return std::string_view(FLines).substr(FLinesAt[i], FLinesAt[i + 1] - FLinesAt[i]);
}

void WriteDayPlansSection(ReportWriter& out, const BirthDate& birth, const PlanDays& days) {
    out.AddLine(days.Heading());
    std::string spare;
    out.AddLines(days.Lines(birth, spare));
}

} // namespace vorselin
