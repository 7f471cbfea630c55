// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/BirthNumbers.h"

#include <string>

namespace vorselin {

class ReportWriter;

// Day, month, year and the four working numbers written one after another, no leading zeros.
std::string HarmonyDigits(const BirthDate& birth, const BirthNumbers& numbers);

void WriteHarmonySection(ReportWriter& out, const BirthDate& birth, const BirthNumbers& numbers);

} // namespace vorselin
