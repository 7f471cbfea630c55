// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <string_view>

namespace vorselin {

class PlanDays;
class ReportWriter;

inline constexpr std::string_view ReportTitle = " -----------  ТАРАМОНДА  ----------";

// The whole report for a date of birth, in its fixed order, on the today of days. The writer
// is expected to be empty; the caller owns hiding, clearing and showing its view.
void WriteReport(ReportWriter& out, const BirthDate& birth, const PlanDays& days);

} // namespace vorselin
