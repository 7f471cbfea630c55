// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DayPlansSection.h"

#include "report/CharacterSection.h"
#include "report/LineBuilder.h"
#include "report/ReportWriter.h"

namespace vorselin {

constexpr std::array<std::string_view, 7> WeekdayAbbreviations{
    "вс", "пн", "вт", "ср", "чт", "пт", "сб",
};

PlanDays::PlanDays(CalendarDate today, const DateFormatter& formatDate) : FToday(today) {
    LineBuilder line;
    line << " Планы на (сегодня - " << formatDate(today) << "):";
    FHeading = line.View();
    for (size_t k = 0; k < Days; ++k) {
        FDates[k] = AddDays(today, static_cast<int>(k));
        line.Clear();
        line << ' ' << formatDate(FDates[k]) << ' ' << WeekdayAbbreviations[WeekdayIndex(FDates[k])]
             << ": (";
        FStarts[k] = line.View();
    }
    FStartsAt.reserve((MaxSum - MinSum + 1) * Days + 1);
    for (int32_t sum = MinSum; sum <= MaxSum; ++sum) {
        for (size_t k = 0; k < Days; ++k) {
            line.Clear();
            Join(line, sum, k);
            FStartsAt.push_back(static_cast<uint32_t>(FLines.size()));
            FLines += line.View();
        }
    }
    FStartsAt.push_back(static_cast<uint32_t>(FLines.size()));
}

void PlanDays::Join(LineBuilder& line, int32_t sum, size_t k) const {
    // PlanNumbers adds the birth day and the month before anything else: the sum stands for both.
    const int32_t number = PlanNumbers(sum, 0, FDates[k]).DayPlanNumber;
    // Always 1..9, so its last digit is the number itself.
    const int32_t digit = number % 10;
    line << FStarts[k] << digit << ") " << DigitMeanings[static_cast<size_t>(digit)];
}

std::string_view PlanDays::Line(const BirthDate& birth, int k, LineBuilder& line) const {
    const int32_t sum = int32_t{birth.Day} + int32_t{birth.Month};
    const auto day = static_cast<size_t>(k);
    if (sum < MinSum || sum > MaxSum) {
        line.Clear();
        Join(line, sum, day);
        return line.View();
    }
    const size_t i = static_cast<size_t>(sum - MinSum) * Days + day;
    return {FLines.data() + FStartsAt[i], FStartsAt[i + 1] - FStartsAt[i]};
}

void WriteDayPlansSection(ReportWriter& out, const BirthDate& birth, const PlanDays& days) {
    out.AddLine(days.Heading());
    LineBuilder line;
    for (int k = 0; k < PlanDays::Days; ++k) {
        out.AddLine(days.Line(birth, k, line));
    }
}

} // namespace vorselin
