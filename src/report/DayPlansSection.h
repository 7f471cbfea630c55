// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/DateText.h"

#include <array>
#include <string_view>

namespace vorselin {

class ReportWriter;

// Weekday abbreviations, 0 = Sunday.
extern const std::array<std::string_view, 7> WeekdayAbbreviations;

// " Планы на (сегодня - <today>):" and one plan line for today and each of the next 30 days.
void WriteDayPlansSection(ReportWriter& out, const BirthDate& birth, CalendarDate today,
                          const DateFormatter& formatDate);

} // namespace vorselin
