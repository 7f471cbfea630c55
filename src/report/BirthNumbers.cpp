// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/BirthNumbers.h"

namespace vorselin {

int32_t ReduceDigits(int32_t n, int) { return n; }
void ComputeBirthNumbers(const BirthDate&, BirthNumbers&, DigitSquare&) {}

} // namespace vorselin
