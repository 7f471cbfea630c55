// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The short dates of the locales, as vorselin-report writes the plans' dates through Qt, for
// the library, which has no Qt: a table of Qt's short date patterns (LocaleDates.inc) and the
// few pattern letters they use. Not installed.

#include <chrono>
#include <string>
#include <string_view>

namespace vorselin::library {

// The locale name the environment gives the dates, as Qt reads it: LC_ALL, else LC_TIME,
// else LANG (the first that is set and not empty); "" when none is. It stays good until the
// environment is changed.
std::string_view EnvironmentLocale();

// The short date pattern of a locale named as LANG names one ("de_DE.UTF-8", "sr_RS@latin",
// "C"): of its language and territory, else of its language, else the C locale's.
std::string_view ShortDatePattern(std::string_view locale);

// A date in a short date pattern (d, dd, M, MM, MMM, yy, yyyy, 'quoted' text), with Latin
// digits and without the invisible direction marks, as a text file in Windows-1251 holds it;
// where even that does not fit the code page, as 15.03.2024.
std::string ShortDate(std::string_view pattern, std::chrono::year_month_day date);

} // namespace vorselin::library
