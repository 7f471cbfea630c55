// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <chrono>
#include <cstdint>

namespace vorselin {

// A date of birth as the dialog accepts it: the day is only checked against 1..31, never
// against the length of its month, so 30.02.1990 is a valid BirthDate.
struct BirthDate {
    uint16_t Day = 0;
    uint16_t Month = 0;
    uint16_t Year = 0;
    friend bool operator==(const BirthDate&, const BirthDate&) = default;
};

// The dates a report is written for: days 1..31 in every month, years 1890..9999.
inline constexpr int FirstBirthYear = 1890;
inline constexpr int LastBirthYear = 9999;

constexpr bool IsAcceptedBirthDate(int64_t day, int64_t month, int64_t year) {
    return day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= FirstBirthYear &&
           year <= LastBirthYear;
}

// Real calendar dates (today and the 31 plan days) are std::chrono dates.
using CalendarDate = std::chrono::year_month_day;

inline CalendarDate MakeDate(int year, unsigned month, unsigned day) {
    return CalendarDate{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

// Gregorian day arithmetic: month and year roll over, leap days included.
inline CalendarDate AddDays(CalendarDate date, int days) {
    return CalendarDate{std::chrono::sys_days{date} + std::chrono::days{days}};
}

// 0 = Sunday .. 6 = Saturday.
inline unsigned WeekdayIndex(CalendarDate date) {
    return std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding();
}

} // namespace vorselin
