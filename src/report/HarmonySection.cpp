// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/HarmonySection.h"

namespace vorselin {

std::string HarmonyDigits(const BirthDate&, const BirthNumbers&) { return {}; }
void WriteHarmonySection(ReportWriter&, const BirthDate&, const BirthNumbers&) {}

} // namespace vorselin
