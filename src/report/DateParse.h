// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorselin {

// The most characters (UTF-16 units, as the box counts them) a birth-date box holds; a longer
// paste is cut to its first part.
inline constexpr int LongestBirthDateText = 4096;

// What a rejected birth-date text is told, wherever it was typed.
inline constexpr std::string_view ExpectedDateForm = "ожидается ДД.ММ.ГГГГ, например 01.01.1998";
// What a rejected today is told.
inline constexpr std::string_view ExpectedTodayForm =
    "ожидается ГГГГ-ММ-ДД или ДД.ММ.ГГГГ, например 2024-03-15";

// A typed text in quotes for a message, «29.02.19x»; a text longer than longest bytes is cut on
// a character boundary and ends in "…".
std::string QuotedText(std::string_view text, size_t longest = 80);

// Why a birth-date text is not accepted, as the dialog and the page say it: the first of its
// day, month and year that is out of range, as typed («месяц 13 вне диапазона от 1 до 12»), or
// ExpectedDateForm where the text holds no day, month and four-digit year; empty for an
// accepted text.
std::string DateRefusal(std::string_view text);

// A typed birth date read once: the date, or why it is refused (DateRefusal's text).
struct BirthDateCheck {
    std::optional<BirthDate> Date;
    std::string Refusal; // empty for a date
};
BirthDateCheck CheckBirthDateText(std::string_view text);

// What a rejected birth-date text is told by the command line and the libraries:
// "дата не распознана: «…» — ожидается ДД.ММ.ГГГГ, например 01.01.1998" where no date is found,
// "неверная дата: «31.13.1990» — месяц 13 вне диапазона от 1 до 12" where a number is out of
// range.
std::string RejectedDateMessage(std::string_view text);

// Numbers of the last parse; Day, Month and Year may hold partial values when the text is
// not accepted (conversion stops at the first group that is not a number).
struct DateParseResult {
    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;
    bool Accepted = false;

    BirthDate Date() const {
        return {static_cast<uint16_t>(Day), static_cast<uint16_t>(Month),
                static_cast<uint16_t>(Year)};
    }
};

// The loose birth-date syntax of the dialog: day, month and year in that order, separated by
// any of . , - / : ; with blanks and every other character ignored, a four-digit year; the
// date is accepted when IsAcceptedBirthDate says so. text is UTF-8 (any bytes are safe). Runs in
// time linear in the text and stops reading once the year has been read.
DateParseResult ParseBirthDateText(std::string_view text);

// A typed date as the command line reads a date operand: the plain DD.MM.YYYY the short way
// (ParsePlainDate), else ParseBirthDateText; nullopt for a text that is no accepted date. A
// batch's lines go through cli::ReadDate instead, which hands the date straight on.
std::optional<BirthDate> ReadTypedDate(std::string_view text);

// The same parse fed a text a part at a time. Of a text it keeps only what the parse reads: at
// most two digits of the day and of the month, the two separators and the four characters
// after the second, so that a text of any length is read in a fixed room.
class BirthDateTextFilter {
  public:
    // The next part of the text (UTF-8; a part may end inside a character, whose bytes are
    // dropped anyway). False once the rest of the text can no longer change the date.
    bool Add(std::string_view part);
    // What was kept: ParseBirthDateText gives the same for it as for the whole text.
    std::string_view Kept() const { return {FKept.data(), FSize}; }
    DateParseResult Parse() const;

  private:
    std::array<char, 10> FKept{};
    size_t FSize = 0;
    int FStops = 0;
    int FGroup = 0; // characters of the current group: the day, the month, after those
    bool FDone = false;
};

// A given today (the command line's --today, the page's today=): YYYY-MM-DD or DD.MM.YYYY,
// a real calendar date of the years 1..9999; always TodayTextSize characters.
inline constexpr size_t TodayTextSize = 10;
std::optional<CalendarDate> ParseTodayText(std::string_view text);

} // namespace vorselin
