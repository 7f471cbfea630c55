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

#include "LocaleDates.h"

#include "report/BirthNumbers.h"
#include "report/ClassicalNumbers.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/NumbersCsv.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/SquareText.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <utility>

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

// A date value as its DD.MM.YYYY text is taken.
std::optional<BirthDate> BirthOf(std::chrono::year_month_day birth) {
    const unsigned day = static_cast<unsigned>(birth.day());
    const unsigned month = static_cast<unsigned>(birth.month());
    const int year = static_cast<int>(birth.year());
    if (!IsAcceptedBirthDate(day, month, year)) {
        return std::nullopt;
    }
    return BirthDate{static_cast<uint16_t>(day), static_cast<uint16_t>(month),
                     static_cast<uint16_t>(year)};
}

std::string SquareOf(const BirthDate& birth, bool classical) {
    return classical ? ClassicalSquareText(birth) : SquareText(birth);
}

std::string NumbersCsvOf(const BirthDate& birth, bool classical) {
    const std::string_view header = classical ? ClassicalCsvHeader : NumbersCsvHeader;
    std::string csv(header.size() + NumbersCsvLineCapacity, '\0');
    header.copy(csv.data(), header.size());
    char* end = AppendCsvLineOf(csv.data() + header.size(), birth, classical);
    csv.resize(static_cast<size_t>(end - csv.data()));
    return csv;
}

Numbers NumbersOf(const BirthDate& birth) {
    BirthNumbers numbers;
    DigitSquare square;
    ComputeBirthNumbers(birth, numbers, square);
    Numbers n;
    n.Day = birth.Day;
    n.Month = birth.Month;
    n.Year = birth.Year;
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

ClassicalSquareNumbers ClassicalNumbersOf(const BirthDate& birth) {
    const ClassicalNumbers numbers = ComputeClassicalNumbers(birth);
    ClassicalSquareNumbers n;
    n.Day = birth.Day;
    n.Month = birth.Month;
    n.Year = birth.Year;
    n.FirstNumber = numbers.FirstNumber;
    n.SecondNumber = numbers.SecondNumber;
    n.ThirdNumber = numbers.ThirdNumber;
    n.FourthNumber = numbers.FourthNumber;
    n.DigitCounts = numbers.DigitCounts;
    n.LineSums = numbers.LineSums;
    return n;
}

// make(birth) where there is a birth date.
template <class Make>
auto IfAccepted(const std::optional<BirthDate>& birth, Make make)
    -> std::optional<decltype(make(*birth))> {
    if (!birth) {
        return std::nullopt;
    }
    return make(*birth);
}

} // namespace

std::string_view Version() noexcept {
    return VORSELIN_VERSION_STRING;
}

namespace {

// The environment's locale, read once, as a Qt program reads it at its start (and reading it
// at every report would cost a tenth of one).
std::string_view ProcessLocale() {
    static const std::string locale(library::EnvironmentLocale());
    return locale;
}

} // namespace

std::string LocaleDate(std::chrono::year_month_day date) {
    static const std::string_view pattern = library::ShortDatePattern(ProcessLocale());
    return library::ShortDate(pattern, date);
}

DateWriter LocaleDateWriter(std::string_view locale) {
    const std::string_view pattern =
        library::ShortDatePattern(locale.empty() ? ProcessLocale() : locale);
    return
        [pattern](std::chrono::year_month_day date) { return library::ShortDate(pattern, date); };
}

std::string RussianDate(std::chrono::year_month_day date) {
    return FormatDateRussian(date);
}

std::chrono::year_month_day LocalToday() noexcept {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        // No local time to be had: the date of the UTC clock.
        return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    }
    return MakeDate(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                    static_cast<unsigned>(local.tm_mday));
}

struct ReportMaker::State {
    State(CalendarDate today, const DateWriter& writeDate) : Days(today, writeDate) {}
    PlanDays Days; // the dates are written here, once

    PlainReportWriter Writer;

    std::optional<std::string> Report(const std::optional<BirthDate>& birth) {
        return IfAccepted(birth, [this](const BirthDate& b) {
            Writer.Clear();
            WriteReport(Writer, b, Days);
            return Writer.PlainText("\n");
        });
    }
};

ReportMaker::ReportMaker(std::chrono::year_month_day today, const DateWriter& writeDate)
    : FState(std::make_unique<State>(CheckedToday(today),
                                     writeDate ? writeDate : DateWriter(LocaleDate))) {}
ReportMaker::ReportMaker(ReportMaker&&) noexcept = default;
ReportMaker& ReportMaker::operator=(ReportMaker&&) noexcept = default;
ReportMaker::~ReportMaker() = default;

std::optional<std::string> ReportMaker::operator()(std::string_view typed) {
    return FState->Report(ReadTypedDate(typed));
}

std::optional<std::string> ReportMaker::operator()(std::chrono::year_month_day birth) {
    return FState->Report(BirthOf(birth));
}

namespace {

// The last today's plans stay with the thread: a batch of one day prepares them once.
ReportMaker& ThreadMaker(std::chrono::year_month_day today) {
    thread_local std::unique_ptr<ReportMaker> maker;
    thread_local CalendarDate madeFor;
    if (!maker || madeFor != today) {
        maker.reset();
        maker = std::make_unique<ReportMaker>(today);
        madeFor = today;
    }
    return *maker;
}

} // namespace

std::optional<std::string> Report(std::string_view typed, std::chrono::year_month_day today) {
    return ThreadMaker(today)(typed);
}

std::optional<std::string> Report(std::chrono::year_month_day birth,
                                  std::chrono::year_month_day today) {
    return ThreadMaker(today)(birth);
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
                             : LocaleDate(AddDays(today, static_cast<int>(k)));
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

std::optional<std::string> Report(std::chrono::year_month_day birth,
                                  std::chrono::year_month_day today, const DateWriter& writeDate) {
    const std::optional<BirthDate> accepted = BirthOf(birth);
    // Its DD.MM.YYYY text reads back as the same date.
    return accepted ? Report(DateRecord(*accepted), today, writeDate)
                    : Report(std::string_view(), today, writeDate);
}

static_assert(static_cast<int>(StructuredReport::LineKind::Heading) ==
                  static_cast<int>(LineKind::Heading) &&
              static_cast<int>(StructuredReport::LineKind::Bar) == static_cast<int>(LineKind::Bar));

std::optional<StructuredReport> ReportAsParts(std::string_view typed,
                                              std::chrono::year_month_day today) {
    const std::optional<BirthDate> birth = ReadTypedDate(typed);
    CheckedToday(today);
    if (!birth) {
        return std::nullopt;
    }
    // As Report writes the plans' dates: in the environment's locale, kept for the next call.
    struct Kept {
        CalendarDate Today;
        std::unique_ptr<PlanDays> Days;
    };
    thread_local Kept kept;
    if (!kept.Days || kept.Today != today) {
        kept.Days.reset();
        kept.Days = std::make_unique<PlanDays>(today, LocaleDate);
        kept.Today = today;
    }
    ReportModel model;
    MakeReportModel(model, *birth, *kept.Days);
    StructuredReport report;
    report.Parts.reserve(model.Parts.size());
    for (const ReportModel::Part& made : model.Parts) {
        StructuredReport::Part& part = report.Parts.emplace_back();
        part.Section = SectionName(made.Row->Section);
        part.Name = made.Row->Name;
        for (size_t i = 0; i < made.Values.size(); ++i) {
            part.Values.push_back({made.Row->ValueNames[i], made.Values[i]});
        }
        ForEachPrintedLine(model, made, [&](LineKind kind, std::string_view text, int32_t stars) {
            part.Lines.push_back(
                {static_cast<StructuredReport::LineKind>(kind), std::string(text), stars});
        });
    }
    return report;
}

std::optional<StructuredReport> ReportAsParts(std::chrono::year_month_day birth,
                                              std::chrono::year_month_day today) {
    const std::optional<BirthDate> accepted = BirthOf(birth);
    return ReportAsParts(accepted ? DateRecord(*accepted) : std::string(), today);
}

std::optional<std::string> Square(std::string_view typed, bool classical) {
    return IfAccepted(ReadTypedDate(typed),
                      [=](const BirthDate& b) { return SquareOf(b, classical); });
}

std::optional<std::string> Square(std::chrono::year_month_day birth, bool classical) {
    return IfAccepted(BirthOf(birth), [=](const BirthDate& b) { return SquareOf(b, classical); });
}

std::optional<std::string> NumbersCsv(std::string_view typed, bool classical) {
    return IfAccepted(ReadTypedDate(typed),
                      [=](const BirthDate& b) { return NumbersCsvOf(b, classical); });
}

std::optional<std::string> NumbersCsv(std::chrono::year_month_day birth, bool classical) {
    return IfAccepted(BirthOf(birth),
                      [=](const BirthDate& b) { return NumbersCsvOf(b, classical); });
}

std::optional<Numbers> NumbersOf(std::string_view typed) {
    return IfAccepted(ReadTypedDate(typed), [](const BirthDate& b) { return NumbersOf(b); });
}

std::optional<Numbers> NumbersOf(std::chrono::year_month_day birth) {
    return IfAccepted(BirthOf(birth), [](const BirthDate& b) { return NumbersOf(b); });
}

std::optional<ClassicalSquareNumbers> ClassicalNumbersOf(std::string_view typed) {
    return IfAccepted(ReadTypedDate(typed),
                      [](const BirthDate& b) { return ClassicalNumbersOf(b); });
}

std::optional<ClassicalSquareNumbers> ClassicalNumbersOf(std::chrono::year_month_day birth) {
    return IfAccepted(BirthOf(birth), [](const BirthDate& b) { return ClassicalNumbersOf(b); });
}

std::string RejectedDateMessage(std::string_view typed) {
    return CoreRejectedDateMessage(typed);
}

std::string RejectedDateMessage(std::chrono::year_month_day birth) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(birth.day()),
                  static_cast<unsigned>(birth.month()), static_cast<int>(birth.year()));
    return CoreRejectedDateMessage(text);
}

} // namespace v1
} // namespace vorselin
