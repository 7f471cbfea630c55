// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/Report.h"

namespace vorselin::test {

inline const CalendarDate SectionToday = MakeDate(2024, 3, 15);

// The parts of one section, in order, as the plan's walker gives them.
inline void WriteSection(ReportWriter& out, const ReportInputs& in, ReportSection section) {
    WalkPlan(in, [&](const ReportPlanEntry& entry, const ReportInputs& inputs) {
        if (entry.Section == section) {
            entry.Write(out, inputs);
        }
    });
}

// One section of the report as the report's plan writes it, from choices that a test may have
// changed.
inline void WriteSectionFrom(ReportWriter& out, ReportSection section, const BirthDate& birth,
                             const ReportChoices& choices) {
    static const PlanDays days(SectionToday, FormatDateRussian);
    WriteSection(out, {birth, days, choices}, section);
}

inline void WriteSectionOf(ReportWriter& out, ReportSection section, const BirthDate& birth,
                           CalendarDate today = SectionToday) {
    if (today == SectionToday) {
        WriteSectionFrom(out, section, birth, ChooseReport(birth, today));
        return;
    }
    const PlanDays days(today, FormatDateRussian);
    WriteSection(out, {birth, days, ChooseReport(birth, today)}, section);
}

} // namespace vorselin::test
