// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/Report.h"

#include "report/BirthNumbers.h"
#include "report/CharacterSection.h"
#include "report/DayPlansSection.h"
#include "report/HarmonySection.h"
#include "report/NextLifeSection.h"
#include "report/ReportWriter.h"

namespace vorselin {

// Assembles the report by passing one writer through the sections in order. The birth numbers and
// the digit square are computed once, before the sections that read them. The blank top line is
// inserted after those sections, above the title, and the day plans are then appended at the end.
void WriteReportBeforeDayPlans(ReportWriter& out, const BirthDate& birth, const PlanDays& days) {
    out.AddHeading(ReportTitle);
    out.AddLine({});

    BirthNumbers numbers;
    DigitSquare square;
    ComputeBirthNumbers(birth, numbers, square);

    WriteCharacterSection(out, birth, numbers, square, days.Today());
    WriteHarmonySection(out, birth, numbers);
    WriteNextLifeSection(out, birth);
    out.InsertTopLine();
}

void WriteReport(ReportWriter& out, const BirthDate& birth, const PlanDays& days) {
    WriteReportBeforeDayPlans(out, birth, days);
    WriteDayPlansSection(out, birth, days);
}

} // namespace vorselin
