// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/BirthNumbers.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vorselin {

class ReportWriter;

// Indexed by ThirdNegative: "нет", "да".
extern const std::array<std::string_view, 2> ContradictionWords;
// The bar labels of LineSums 0..5: a name padded to 13, a colon and a blank.
extern const std::array<std::string_view, 6> LineSumLabels;

// What decides the section's text, part by part: each part is written from its own values
// alone, so that equal values are equal texts whatever the date.
struct CharacterChoices {
    int32_t Lives = 0;
    std::array<int32_t, 6> LineSums{};
    std::array<int32_t, 9> DigitCounts{}; // of the digits 1..9
    int32_t Contradiction = 0;            // 1: the third number was negative
    std::array<int32_t, 3> LifeNumbers{}; // goal, task, condition
    std::array<int32_t, 3> Plans{};       // year, month, day
};

CharacterChoices ChooseCharacter(const BirthDate& birth, const BirthNumbers& numbers,
                                 const DigitSquare& square, CalendarDate today);

// The parts in their order, each with the blank line after it.
void WriteLivesPart(ReportWriter& out, int32_t lives);
void WriteLineSumsPart(ReportWriter& out, const std::array<int32_t, 6>& sums);
void WriteDigitCountsPart(ReportWriter& out, const std::array<int32_t, 9>& counts);
void WriteContradictionPart(ReportWriter& out, int32_t contradiction);
void WriteLifeNumbersPart(ReportWriter& out, const std::array<int32_t, 3>& numbers);
void WritePlansPart(ReportWriter& out, const std::array<int32_t, 3>& plans);

} // namespace vorselin
