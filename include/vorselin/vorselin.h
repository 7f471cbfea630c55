// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Vorselin's report, square and numbers for other programs. Every answer is the bytes that
// vorselin-report prints for the same typed date: UTF-8, each line ended by a line feed.
// A typed date is read as the program's dialog reads it (29.12.1975, 1-2-1990, ...); a text
// that is no accepted date gives nullopt. C++20; link Vorselin::vorselin (CMake) or
// `pkg-config --cflags --libs vorselin`. Safe to call from several threads at once.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorselin {

// The library's version, as vorselin-report --version names it: "1.9.0".
std::string_view Version();

// Writes a date of the plans (today and the next 30 days) as the report shows it.
using DateWriter = std::function<std::string(std::chrono::year_month_day)>;

// The Russian short date, 15.03.2024: how vorselin-report writes dates under
// LANG=ru_RU.UTF-8, and the default.
std::string RussianDate(std::chrono::year_month_day date);

// The report of a typed date with the plans from today, as `vorselin-report --today TODAY --
// TYPED` prints it under LANG=ru_RU.UTF-8 (the reports of several dates there stand apart by
// a form-feed line, which is no part of a report). today must be a real date of the years
// 1..9999, or std::invalid_argument is thrown. The plans of a today are prepared once a thread
// and kept for the next call.
std::optional<std::string> Report(std::string_view typed, std::chrono::year_month_day today);
// The same with the plans' dates written by writeDate (the locale's short date, say). The
// plans are kept by a thread for as long as today and writeDate's 31 dates stay the same;
// writeDate is asked for them on every call: for many reports ReportMaker is faster.
std::optional<std::string> Report(std::string_view typed, std::chrono::year_month_day today,
                                  const DateWriter& writeDate);

// Reports of one today and one date writer, the plans prepared once. Not for two threads at
// once: give each its own.
class ReportMaker {
  public:
    explicit ReportMaker(std::chrono::year_month_day today,
                         const DateWriter& writeDate = RussianDate);
    ReportMaker(ReportMaker&&) noexcept;
    ReportMaker& operator=(ReportMaker&&) noexcept;
    ~ReportMaker();

    std::optional<std::string> operator()(std::string_view typed);

  private:
    struct State;
    std::unique_ptr<State> FState;
};

// What the window «Квадрат» shows, as `vorselin-report --square -- TYPED` prints it; with
// classical, the classical square (`--classical --square`).
std::optional<std::string> Square(std::string_view typed, bool classical = false);

// The numbers as `vorselin-report --numbers -- TYPED` writes them: the CSV's header line and
// the date's line (with classical, `--classical --numbers`).
std::optional<std::string> NumbersCsv(std::string_view typed, bool classical = false);

// The book's numbers of a date, the columns of --numbers.
struct Numbers {
    int Day = 0;
    int Month = 0;
    int Year = 0;
    int32_t FirstNumber = 0;
    int32_t SecondNumber = 0;
    int32_t DifferenceNumber = 0;
    int32_t ThirdNumber = 0;
    bool ThirdNegative = false;
    int32_t FourthNumber = 0;
    std::array<int32_t, 10> DigitCounts{}; // by digit, 1..9; [0] is always 0
    int32_t LivesNumber = 0;
    std::array<int32_t, 6> LineSums{};
};
std::optional<Numbers> NumbersOf(std::string_view typed);

// The classical numbers, the columns of --classical --numbers.
struct ClassicalSquareNumbers {
    int Day = 0;
    int Month = 0;
    int Year = 0;
    int32_t FirstNumber = 0;
    int32_t SecondNumber = 0;
    int32_t ThirdNumber = 0; // may be negative
    int32_t FourthNumber = 0;
    std::array<int32_t, 10> DigitCounts{}; // by digit, 1..9; [0] is always 0
    // The counts of the grid's lines added up, in the CSV's order: Row147, Row258, Row369,
    // Column123, Column456, Column789, Diagonal159, Diagonal357.
    std::array<int32_t, 8> LineSums{};
};
std::optional<ClassicalSquareNumbers> ClassicalNumbersOf(std::string_view typed);

// What vorselin-report tells of a text that is no date (without its name in front):
// "дата не распознана: «5/6/75» — ожидается ДД.ММ.ГГГГ, например 01.01.1998", or for a number
// out of range "неверная дата: «32.01.1990» — день 32 вне диапазона от 1 до 31".
std::string RejectedDateMessage(std::string_view typed);

} // namespace vorselin
