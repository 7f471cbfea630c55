// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DayPlansSection.h"

namespace vorselin {

const std::array<std::string_view, 7> WeekdayAbbreviations{};
void WriteDayPlansSection(ReportWriter&, const BirthDate&, CalendarDate, const DateFormatter&) {}

} // namespace vorselin
