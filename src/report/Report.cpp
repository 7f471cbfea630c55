// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/Report.h"

#include "report/DayPlansSection.h"
#include "report/ReportParts.h"
#include "report/ReportWriter.h"

namespace vorselin {

void WriteReport(ReportWriter& out, const BirthDate& birth, const PlanDays& days) {
    const ReportChoices choices = ChooseReport(birth, days.Today());
    for (size_t part = 0; part < ReportPartCount; ++part) {
        WritePart(out, choices, static_cast<ReportPart>(part));
    }
    out.InsertTopLine();
    WriteDayPlansSection(out, birth, days);
}

} // namespace vorselin
