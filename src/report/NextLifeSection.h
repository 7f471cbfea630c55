// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

namespace vorselin {

// The next-life forecast, read from the tables of NextLifeTables.h through NextLifeLookups.h.

class ReportWriter;

// The next-life block of a report: nothing from 2000 on, otherwise a blank line, the heading,
// a blank line and the lines of WriteNextLife.
void WriteNextLifeSection(ReportWriter& out, const BirthDate& birth);

// The six next-life lines for a birth year 1890..1999, with AddLine only; nothing for other
// years. Any day 1..31 works in any month: the tables are read from the three numbers, no
// calendar is consulted.
void WriteNextLife(ReportWriter& out, const BirthDate& date);

} // namespace vorselin
