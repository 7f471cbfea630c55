// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The public API over the core: each call reads the text as the command line does and asks the
// core for what the command line prints. No rule of the report lives here.

// The core's refusal bears the API's name and parameters: it is taken here, before the API's
// declaration makes the name ambiguous.
#include "report/DateParse.h"
namespace {
std::string (*const CoreRejectedDateMessage)(std::string_view) = vorselin::RejectedDateMessage;
} // namespace

#include "vorselin/vorselin.h"

#include "report/BirthNumbers.h"
#include "report/ClassicalNumbers.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/NumbersCsv.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/SquareText.h"

#include <array>
#include <memory>
#include <stdexcept>

// The ABI namespace and the SONAME name the major version.
static_assert(VORSELIN_VERSION_MAJOR == 1, "a new major version takes a new ABI namespace");

namespace vorselin {
inline namespace v1 {

namespace {

// --today takes the years 1..9999.
CalendarDate CheckedToday(std::chrono::year_month_day today) {
    if (!today.ok() || static_cast<int>(today.year()) < 1 ||
        static_cast<int>(today.year()) > LastBirthYear) {
        throw std::invalid_argument("vorselin: today is no date of the years 1..9999");
    }
    return today;
}

} // namespace

std::string_view Version() noexcept {
    return VORSELIN_VERSION_STRING;
}

std::string RussianDate(std::chrono::year_month_day date) {
    return FormatDateRussian(date);
}

struct ReportMaker::State {
    State(CalendarDate today, const DateWriter& writeDate) : Days(today, writeDate) {}
    PlanDays Days; // the dates are written here, once

    PlainReportWriter Writer;
};

ReportMaker::ReportMaker(std::chrono::year_month_day today, const DateWriter& writeDate)
    : FState(std::make_unique<State>(CheckedToday(today),
                                     writeDate ? writeDate : DateWriter(RussianDate))) {}
ReportMaker::ReportMaker(ReportMaker&&) noexcept = default;
ReportMaker& ReportMaker::operator=(ReportMaker&&) noexcept = default;
ReportMaker::~ReportMaker() = default;

std::optional<std::string> ReportMaker::operator()(std::string_view typed) {
    const std::optional<BirthDate> birth = ReadTypedDate(typed);
    if (!birth) {
        return std::nullopt;
    }
    State& s = *FState;
    s.Writer.Clear();
    WriteReport(s.Writer, *birth, s.Days);
    return s.Writer.PlainText("\n");
}

std::optional<std::string> Report(std::string_view typed, std::chrono::year_month_day today) {
    // The last today's plans stay with the thread: a batch of one day prepares them once.
    thread_local std::unique_ptr<ReportMaker> maker;
    thread_local CalendarDate madeFor;
    if (!maker || madeFor != today) {
        maker.reset();
        maker = std::make_unique<ReportMaker>(today);
        madeFor = today;
    }
    return (*maker)(typed);
}

std::optional<std::string> Report(std::string_view typed, std::chrono::year_month_day today,
                                  const DateWriter& writeDate) {
    CheckedToday(today);
    const std::optional<BirthDate> birth = ReadTypedDate(typed);
    if (!birth) {
        return std::nullopt; // no plans to prepare
    }
    // The plans are kept by what they are made of, today and the texts of its dates: those are
    // asked of writeDate on every call (a writer may answer otherwise another time), which
    // costs little beside making the plans again.
    struct Kept {
        CalendarDate Today;
        std::array<std::string, PlanDays::Days> Dates;
        std::unique_ptr<PlanDays> Days;
        PlainReportWriter Writer;
    };
    thread_local Kept kept;
    std::array<std::string, PlanDays::Days> dates;
    for (size_t k = 0; k < dates.size(); ++k) {
        dates[k] = writeDate ? writeDate(AddDays(today, static_cast<int>(k)))
                             : RussianDate(AddDays(today, static_cast<int>(k)));
    }
    if (!kept.Days || kept.Today != today || kept.Dates != dates) {
        kept.Days.reset(); // a writer that throws leaves no plans of another day
        kept.Days = std::make_unique<PlanDays>(today, [&](CalendarDate date) {
            const auto k = std::chrono::sys_days{date} - std::chrono::sys_days{today};
            return dates[static_cast<size_t>(k.count())];
        });
        kept.Today = today;
        kept.Dates = std::move(dates);
    }
    kept.Writer.Clear();
    WriteReport(kept.Writer, *birth, *kept.Days);
    return kept.Writer.PlainText("\n");
}

std::optional<std::string> Square(std::string_view typed, bool classical) {
    const std::optional<BirthDate> birth = ReadTypedDate(typed);
    if (!birth) {
        return std::nullopt;
    }
    return classical ? ClassicalSquareText(*birth) : SquareText(*birth);
}

std::optional<std::string> NumbersCsv(std::string_view typed, bool classical) {
    const std::optional<BirthDate> birth = ReadTypedDate(typed);
    if (!birth) {
        return std::nullopt;
    }
    const std::string_view header = classical ? ClassicalCsvHeader : NumbersCsvHeader;
    std::string csv(header.size() + NumbersCsvLineCapacity, '\0');
    header.copy(csv.data(), header.size());
    char* line = csv.data() + header.size();
    char* end = nullptr;
    if (classical) {
        end = AppendClassicalCsvLine(line, *birth, ComputeClassicalNumbers(*birth));
    } else {
        BirthNumbers numbers;
        DigitSquare square;
        ComputeBirthNumbers(*birth, numbers, square);
        end = AppendNumbersCsvLine(line, *birth, numbers, square);
    }
    csv.resize(static_cast<size_t>(end - csv.data()));
    return csv;
}

std::optional<Numbers> NumbersOf(std::string_view typed) {
    const std::optional<BirthDate> birth = ReadTypedDate(typed);
    if (!birth) {
        return std::nullopt;
    }
    BirthNumbers numbers;
    DigitSquare square;
    ComputeBirthNumbers(*birth, numbers, square);
    Numbers n;
    n.Day = birth->Day;
    n.Month = birth->Month;
    n.Year = birth->Year;
    n.FirstNumber = numbers.FirstNumber;
    n.SecondNumber = numbers.SecondNumber;
    n.DifferenceNumber = numbers.DifferenceNumber;
    n.ThirdNumber = numbers.ThirdNumber;
    n.ThirdNegative = numbers.ThirdNegative;
    n.FourthNumber = numbers.FourthNumber;
    n.DigitCounts = square.DigitCounts;
    n.LivesNumber = square.LivesNumber;
    n.LineSums = square.LineSums;
    return n;
}

std::optional<ClassicalSquareNumbers> ClassicalNumbersOf(std::string_view typed) {
    const std::optional<BirthDate> birth = ReadTypedDate(typed);
    if (!birth) {
        return std::nullopt;
    }
    const ClassicalNumbers numbers = ComputeClassicalNumbers(*birth);
    ClassicalSquareNumbers n;
    n.Day = birth->Day;
    n.Month = birth->Month;
    n.Year = birth->Year;
    n.FirstNumber = numbers.FirstNumber;
    n.SecondNumber = numbers.SecondNumber;
    n.ThirdNumber = numbers.ThirdNumber;
    n.FourthNumber = numbers.FourthNumber;
    n.DigitCounts = numbers.DigitCounts;
    n.LineSums = numbers.LineSums;
    return n;
}

std::string RejectedDateMessage(std::string_view typed) {
    return CoreRejectedDateMessage(typed);
}

} // namespace v1
} // namespace vorselin
