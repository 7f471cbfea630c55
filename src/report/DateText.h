// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <functional>
#include <string>

namespace vorselin {

// Writes a calendar date as the user's locale does; the core never asks the locale itself.
using DateFormatter = std::function<std::string(CalendarDate)>;

// The Russian short date format: dd.MM.yyyy, as in 15.03.2024.
std::string FormatDateRussian(CalendarDate date);

} // namespace vorselin
