// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// Every date the dialog lets through must give a whole report. The birth numbers are checked
// for every accepted date in BirthNumbersTest; here the whole report is written and checked
// for its fixed shape for every day 1..31 of every month of the next-life years and of the
// years people are born in (1890..2029, impossible days such as 31.02 included), and for the
// first and last day of every later year up to 9999.
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/TextEncoding.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vorselin {
namespace {

const CalendarDate Today = MakeDate(2024, 2, 15); // the plan days cross a leap day

// Every character whole: a text cut in the middle of a Cyrillic letter shows here.
bool IsValidUtf8(std::string_view s) {
    for (size_t pos = 0; pos < s.size();) {
        if (static_cast<unsigned char>(s[pos]) < 0x80) {
            ++pos;
        } else if (NextUtf8(s, pos) == BrokenUtf8) {
            return false;
        }
    }
    return true;
}

// What is wrong with the report of birth, or empty. The day-plan lines expected at its end.
std::string ShapeFault(const PlainReportWriter& r, const BirthDate& birth,
                       const std::vector<std::string>& planPrefixes) {
    const size_t n = r.size();
    if (n < 3 + planPrefixes.size())
        return "too few lines";
    if (!r.Text(0).empty())
        return "the first line is not blank";
    if (r.Kind(1) != LineKind::Heading || r.Text(1) != ReportTitle)
        return "no title";
    size_t headings = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::string_view text = r.Text(i);
        if (!IsValidUtf8(text))
            return "line " + std::to_string(i) + " is not UTF-8";
        if (text.find('\n') != std::string_view::npos)
            return "a line feed inside a line";
        if (r.Kind(i) == LineKind::Heading)
            ++headings;
        if (r.Kind(i) == LineKind::Bar) {
            const auto stars = static_cast<size_t>(r.Stars(i));
            if (r.Stars(i) < 0 || stars > text.size() ||
                text.find_first_not_of('*', text.size() - stars) != std::string_view::npos) {
                return "bar " + std::to_string(i) + " does not end in its stars";
            }
        }
    }
    if (headings != (birth.Year < 2000 ? 3u : 2u))
        return "wrong number of headings";
    for (size_t k = 0; k < planPrefixes.size(); ++k) {
        if (!r.Text(n - planPrefixes.size() + k).starts_with(planPrefixes[k])) {
            return "day plan " + std::to_string(k) + " missing";
        }
    }
    return {};
}

TEST(Robustness, EveryAcceptedDayAndMonthGivesAWholeReport) {
    std::vector<BirthDate> dates;
    for (uint16_t year = 1890; year <= 9999; ++year) {
        for (uint16_t month = 1; month <= 12; ++month) {
            for (uint16_t day = 1; day <= 31; ++day) {
                if (year < 2030 || (month == 1 && day == 1) || (month == 12 && day == 31)) {
                    dates.push_back({day, month, year});
                }
            }
        }
    }

    std::vector<std::string> planPrefixes{" Планы на (сегодня - " + FormatDateRussian(Today) +
                                          "):"};
    for (int k = 0; k < 31; ++k) {
        planPrefixes.push_back(" " + FormatDateRussian(AddDays(Today, k)) + " ");
    }

    const PlanDays days(Today, FormatDateRussian);
    PlainReportWriter report;
    long faults = 0;
    std::string first;
    for (const BirthDate& birth : dates) {
        report.Clear();
        WriteReport(report, birth, days);
        const std::string fault = ShapeFault(report, birth, planPrefixes);
        if (!fault.empty() && faults++ == 0) {
            std::ostringstream os;
            os << birth.Day << '.' << birth.Month << '.' << birth.Year << ": " << fault;
            first = os.str();
        }
    }
    EXPECT_EQ(faults, 0) << "first: " << first;
}

} // namespace
} // namespace vorselin
