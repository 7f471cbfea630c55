// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/Report.h"

#include "report/BirthNumbers.h"
#include "report/CharacterSection.h"
#include "report/DayPlansSection.h"
#include "report/HarmonySection.h"
#include "report/MiscTables.h"
#include "report/ReportWriter.h"

namespace vorselin {

void WriteReport(ReportWriter& out, const BirthDate& birth, CalendarDate today,
                 const DateFormatter& formatDate) {
    out.AddHeading(ReportTitle);
    out.AddLine({});

    BirthNumbers numbers;
    DigitSquare square;
    ComputeBirthNumbers(birth, numbers, square);

    WriteCharacterSection(out, birth, numbers, square, today);
    WriteHarmonySection(out, birth, numbers);
    WriteNextLifeSection(out, birth);
    out.InsertTopLine();
    WriteDayPlansSection(out, birth, today, formatDate);
}

} // namespace vorselin
