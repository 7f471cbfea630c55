// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/CharacterSection.h"

namespace vorselin {

const std::array<std::string_view, 10> DigitMeanings{};
const std::array<std::string_view, 2> ContradictionWords{};
Plans PlanNumbers(int32_t, int32_t, CalendarDate) { return {}; }
void WriteCharacterSection(ReportWriter&, const BirthDate&, const BirthNumbers&, const DigitSquare&,
                           CalendarDate) {}

} // namespace vorselin
