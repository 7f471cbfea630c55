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
    std::array<int32_t, 5> First{};  // digit 1, the energy status, digits 2..4
    std::array<int32_t, 5> Second{}; // digits 5..9
    int32_t Qualities = 0;
};

HarmonyChoices ChooseHarmony(const BirthDate& birth, const BirthNumbers& numbers);

// The heading and the first five lines; the other five; the blank line and the qualities.
void WriteHarmonyFirstPart(ReportWriter& out, const std::array<int32_t, 5>& lines);
void WriteHarmonySecondPart(ReportWriter& out, const std::array<int32_t, 5>& lines);
void WriteQualitiesPart(ReportWriter& out, int32_t qualities);

} // namespace vorselin
