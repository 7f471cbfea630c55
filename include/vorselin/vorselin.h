// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Vorselin's report, square and numbers for other programs. Every answer is the bytes that
// vorselin-report prints for the same date of birth: UTF-8, each line ended by a line feed.
// A date of birth is typed text, read as the program's dialog reads it (29.12.1975, 1-2-1990,
// ...), or a date value (1975y / 12 / 29); one that is no accepted date gives nullopt (and
// RejectedDateMessage says why). C++20; link Vorselin::vorselin (CMake; the static library)
// or Vorselin::vorselin_shared (libvorselin.so.1), or use
// `pkg-config --cflags --libs vorselin`. Safe to call from several threads at once.
//
// The plans' dates are written, unless a DateWriter says otherwise, as vorselin-report writes
// them: in the short date form of the locale that LC_ALL, else LC_TIME, else LANG names (the
// first set and not empty, read once, at the first call that needs it, as vorselin-report
// reads it at its start): 15.03.2024 under ru_RU.UTF-8, 15.03.24 under de_DE.UTF-8, 3/15/24
// under en_US.UTF-8, 15 Mar 2024 under C or with none set. RussianDate,
// LocaleDateWriter("de_DE") or a function of your own choose another form.

#include "vorselin/export.h"
#include "vorselin/version.h"

#include <array>
#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorselin {
// The ABI's version: a release that changes a layout or a call moves to v2 and to
// libvorselin.so.2; a program built against v1 then fails to link instead of misbehaving.
inline namespace v1 {

// The library's version, as vorselin-report --version names it: "1.9.1".
VORSELIN_API std::string_view Version() noexcept;

// Writes a date of the plans (today and the next 30 days) as the report shows it.
using DateWriter = std::function<std::string(std::chrono::year_month_day)>;

// The default: the short date of the environment's locale, as vorselin-report writes it.
VORSELIN_API std::string LocaleDate(std::chrono::year_month_day date);
// The short date of a locale named as LANG names one ("de_DE.UTF-8", "sv_SE", "C"); a name
// of no locale writes as C does, an empty one as the environment's (LocaleDate's). A program
// that changes its locale after its first report names the new one here.
VORSELIN_API DateWriter LocaleDateWriter(std::string_view locale);
// The Russian short date, 15.03.2024: how vorselin-report writes dates under
// LANG=ru_RU.UTF-8.
VORSELIN_API std::string RussianDate(std::chrono::year_month_day date);

// Today's date on the local clock (the TZ variable's time zone, else the system's), the
// today that vorselin-report takes without --today.
VORSELIN_API std::chrono::year_month_day LocalToday() noexcept;

// The report of a date of birth with the plans from today, as `vorselin-report --today TODAY
// -- BIRTH` prints it (the reports of several dates there stand apart by a form-feed line,
// which is no part of a report), the plans' dates in the environment's locale. today must be
// a real date of the years 1..9999, or std::invalid_argument is thrown. The plans of a today
// are prepared once a thread and kept for the next call.
VORSELIN_API std::optional<std::string> Report(std::string_view typed,
                                               std::chrono::year_month_day today = LocalToday());
VORSELIN_API std::optional<std::string> Report(std::chrono::year_month_day birth,
                                               std::chrono::year_month_day today = LocalToday());
// The same with the plans' dates written by writeDate. The plans are kept by a thread for as
// long as today and writeDate's 31 dates stay the same; writeDate is asked for them on every
// call: for many reports ReportMaker is faster.
VORSELIN_API std::optional<std::string>
Report(std::string_view typed, std::chrono::year_month_day today, const DateWriter& writeDate);
VORSELIN_API std::optional<std::string> Report(std::chrono::year_month_day birth,
                                               std::chrono::year_month_day today,
                                               const DateWriter& writeDate);

// Reports of one today and one date writer, the plans prepared once. Not for two threads at
// once: give each its own.
class VORSELIN_API ReportMaker {
  public:
    explicit ReportMaker(std::chrono::year_month_day today,
                         const DateWriter& writeDate = LocaleDate);
    ReportMaker(ReportMaker&&) noexcept;
    ReportMaker& operator=(ReportMaker&&) noexcept;
    ~ReportMaker();

    std::optional<std::string> operator()(std::string_view typed);
    std::optional<std::string> operator()(std::chrono::year_month_day birth);

  private:
    struct State;
    std::unique_ptr<State> FState;
};

// A report as its parts, for a program that wants more than its text. Each part names its
// section ("character") and itself ("lifeNumbers"), holds the numbers that chose its text
// under their names ("goal", "task", "condition") and its lines with their kinds; all the
// parts' lines, in order, each ended by a line feed, are Report's text for the same date and
// today (the plans' dates in the environment's locale). A part may have no lines (the next lives
// from 2000 on). The names are the library's own, valid for as long as it is loaded.
struct StructuredReport {
    // A heading is centred, bold and dark blue; a bar ends in Stars green stars.
    enum class LineKind : uint8_t { Plain, Heading, Bar };
    struct Line {
        LineKind Kind = LineKind::Plain;
        std::string Text;
        int32_t Stars = 0;

        bool operator==(const Line&) const = default;
    };
    struct Value {
        std::string_view Name;
        int32_t Number = 0;

        bool operator==(const Value&) const = default;
    };
    struct Part {
        std::string_view Section;
        std::string_view Name;
        std::vector<Value> Values;
        std::vector<Line> Lines;

        bool operator==(const Part&) const = default;
    };
    std::vector<Part> Parts;

    bool operator==(const StructuredReport&) const = default;
};
VORSELIN_API std::optional<StructuredReport>
ReportAsParts(std::string_view typed, std::chrono::year_month_day today = LocalToday());
VORSELIN_API std::optional<StructuredReport>
ReportAsParts(std::chrono::year_month_day birth, std::chrono::year_month_day today = LocalToday());

// What the window «Квадрат» shows, as `vorselin-report --square -- BIRTH` prints it; with
// classical, the classical square (`--classical --square`).
VORSELIN_API std::optional<std::string> Square(std::string_view typed, bool classical = false);
VORSELIN_API std::optional<std::string> Square(std::chrono::year_month_day birth,
                                               bool classical = false);

// The numbers as `vorselin-report --numbers -- BIRTH` writes them: the CSV's header line and
// the date's line (with classical, `--classical --numbers`).
VORSELIN_API std::optional<std::string> NumbersCsv(std::string_view typed, bool classical = false);
VORSELIN_API std::optional<std::string> NumbersCsv(std::chrono::year_month_day birth,
                                                   bool classical = false);

// The book's numbers of a date, the columns of --numbers. Compared member by member, in this
// order (so they may key a std::map or std::set).
struct Numbers {
    int Day = 0;
    int Month = 0;
    int Year = 0;
    int32_t FirstNumber = 0;      // the sum of the date's digits
    int32_t SecondNumber = 0;     // the first's digits added up until one digit is left
    int32_t DifferenceNumber = 0; // the first minus the second
    int32_t ThirdNumber = 0;      // |second - 2 * the day's first non-zero digit|
    bool ThirdNegative = false;   // that difference was below zero
    int32_t FourthNumber = 0;     // the third's digits added up until one digit is left
    // How often each digit 0..9 occurs among the digits the square is made of: the date's,
    // the day and the month written with two digits (05), and those of the first, second,
    // difference and third numbers, each also written with two digits (9 as 09). So [0]
    // counts zeros the square never shows: 2 for 29.12.1975 (09 and 05), 10 for 10.10.2000.
    // A negative third takes its digits away instead: a count may then be below zero.
    std::array<int32_t, 10> DigitCounts{};
    // The counts of the digits 1..9 added up: the square's number of lives.
    int32_t LivesNumber = 0;
    // The square shows the digits in rows 1 4 7 | 2 5 8 | 3 6 9. The sums of the counts on its
    // lines: [0] the row 1-4-7 «Воля», [1] the row 2-5-8 «Чувства», [2] the row 3-6-9
    // «Предзнание», [3] the column 1-2-3 «Духовность», [4] the column 4-5-6 «Практичность»,
    // [5] the column 7-8-9 «Приобр. знан.» (the names under which --square shows them).
    std::array<int32_t, 6> LineSums{};

    auto operator<=>(const Numbers&) const = default;
};
VORSELIN_API std::optional<Numbers> NumbersOf(std::string_view typed);
VORSELIN_API std::optional<Numbers> NumbersOf(std::chrono::year_month_day birth);

// The classical numbers, the columns of --classical --numbers; compared as Numbers.
struct ClassicalSquareNumbers {
    int Day = 0;
    int Month = 0;
    int Year = 0;
    int32_t FirstNumber = 0;  // the sum of the date's digits
    int32_t SecondNumber = 0; // the sum of the first's digits, one step (29 -> 11)
    int32_t ThirdNumber =
        0; // the first minus twice the day's first non-zero digit; may be negative
    int32_t FourthNumber = 0; // the sum of the third's digits, without its sign
    // How often each digit 1..9 occurs among the date's digits and those of the four numbers
    // (a negative third's as of its absolute value). Zeros are not counted: [0] is always 0.
    std::array<int32_t, 10> DigitCounts{};
    // The counts of the grid's lines added up, in the CSV's order: Row147, Row258, Row369,
    // Column123, Column456, Column789, Diagonal159, Diagonal357.
    std::array<int32_t, 8> LineSums{};

    auto operator<=>(const ClassicalSquareNumbers&) const = default;
};
VORSELIN_API std::optional<ClassicalSquareNumbers> ClassicalNumbersOf(std::string_view typed);
VORSELIN_API std::optional<ClassicalSquareNumbers>
ClassicalNumbersOf(std::chrono::year_month_day birth);

// What vorselin-report tells of a text that is no date (without its name in front):
// "дата не распознана: «5/6/75» — ожидается ДД.ММ.ГГГГ, например 01.01.1998", or for a number
// out of range "неверная дата: «32.01.1990» — день 32 вне диапазона от 1 до 31".
VORSELIN_API std::string RejectedDateMessage(std::string_view typed);
// A date value is taken as its DD.MM.YYYY text would be: the day is checked against 1..31
// only (1990y / February / 30 is taken, as 30.02.1990 is), the year against 1890..9999.
VORSELIN_API std::string RejectedDateMessage(std::chrono::year_month_day birth);

} // namespace v1
} // namespace vorselin
