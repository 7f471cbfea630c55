// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <cstdint>

namespace vorselin {

// The next-life forecast, read from the tables of NextLifeTables.h through NextLifeLookups.h.

class ReportWriter;

// What decides the block's text, in its two parts; unused values stay 0.
struct NextLifeChoices {
    // The blank line, the heading and the blank line (Section) and this life's task (Shown).
    struct ThisLife {
        int32_t Section = 0;
        int32_t Shown = 0;
        int32_t DayRange = 0;
        int32_t Column = 0;
    } This;
    // The three lines of the next life (Shown) and what they are read from.
    struct NextLife {
        int32_t Shown = 0;
        int32_t SideA = 0;
        int32_t NextYear = 0;
        int32_t Code = 0;
        int32_t MonthLetter = 0;
        int32_t Position = 0;
    } Next;
};

NextLifeChoices ChooseNextLife(const BirthDate& date);
// The two parts of the block, each from its own choices alone: nothing from 2000 on;
// otherwise a blank line, the heading, a blank line and the six next-life lines. Any day 1..31
// works in any month: the tables are read from the three numbers, no calendar is consulted.
void WriteThisLifePart(ReportWriter& out, const NextLifeChoices::ThisLife& choices);
void WriteNextLifePart(ReportWriter& out, const NextLifeChoices::NextLife& choices);

} // namespace vorselin
