// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/MiscTables.h"

namespace vorselin {

void WriteNextLifeSection(ReportWriter&, const BirthDate&) {}
void WriteNextLife(ReportWriter*, const BirthDate&) {}

} // namespace vorselin
