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

void WriteCharacterSection(ReportWriter& out, const BirthDate& birth, const BirthNumbers& numbers,
                           const DigitSquare& square, CalendarDate today);

} // namespace vorselin
