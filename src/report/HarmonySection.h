// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/BirthNumbers.h"

#include <array>
#include <cstdint>
#include <string>

namespace vorselin {

class ReportWriter;

// Day, month, year and the four working numbers written one after another, no leading zeros.
std::string HarmonyDigits(const BirthDate& birth, const BirthNumbers& numbers);

// What decides the section's text: the row of each line's table (the count of its digit, the
// energy status for the second line) and a bit for each quality found.
struct HarmonyChoices {
    std::array<int32_t, 10> Lines{};
    int32_t Qualities = 0;
};

HarmonyChoices ChooseHarmony(const BirthDate& birth, const BirthNumbers& numbers);

// The heading and the ten lines; then the blank line and the qualities.
void WriteHarmonyLinesPart(ReportWriter& out, const std::array<int32_t, 10>& lines);
void WriteQualitiesPart(ReportWriter& out, int32_t qualities);

void WriteHarmonySection(ReportWriter& out, const BirthDate& birth, const BirthNumbers& numbers);

} // namespace vorselin
