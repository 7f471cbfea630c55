// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/ReportParts.h"

#include "report/Report.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vorselin {
namespace {

// Two ways of writing dates, told apart by the caller's number.
std::string Dotted(CalendarDate date) {
    return FormatDateRussian(date);
}
std::string Iso(CalendarDate date) {
    return std::to_string(static_cast<int>(date.year())) + "-" +
           std::to_string(static_cast<unsigned>(date.month())) + "-" +
           std::to_string(static_cast<unsigned>(date.day()));
}

struct Plans {
    CalendarDate Today;
    uint32_t Writing;
};

// The parts join into WriteReport's text for the dates of many years, on todays and ways of
// writing dates taken in turn; a number stands for one text for as long as its generation;
// the dates of a today are written once however the callers alternate; and the texts kept
// stay bounded, the numbering starting again.
TEST(ReportParts, JoinIntoEveryReportOnAlternatingPlans) {
    const Plans plans[] = {
        {MakeDate(2024, 3, 15), 0}, {MakeDate(2024, 3, 16), 0}, {MakeDate(2024, 3, 15), 1}};
    const DateFormatter writers[] = {Dotted, Iso};
    int written = 0; // dates asked of a writer
    ReportParts parts(size_t{1} << 20);
    std::map<uint32_t, std::string> known;
    uint32_t generation = parts.Generation();
    size_t reports = 0;
    for (int year = 1890; year <= 2500; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1 + (year + month) % 4; day <= 31; day += 4) {
                const BirthDate birth{static_cast<uint16_t>(day), static_cast<uint16_t>(month),
                                      static_cast<uint16_t>(year)};
                const Plans& p = plans[reports++ % std::size(plans)];
                const DateFormatter& writer = writers[p.Writing];
                const PlanDays& days = parts.Days(p.Today, p.Writing, [&](CalendarDate date) {
                    ++written;
                    return writer(date);
                });
                std::string joined;
                for (const ReportParts::Part& part : parts.Report(birth)) {
                    if (parts.Generation() != generation) {
                        known.clear();
                        generation = parts.Generation();
                    }
                    const std::string text(parts.Text(part.Number));
                    const auto [at, added] = known.emplace(part.Number, text);
                    ASSERT_EQ(added, part.Fresh) << year << "-" << month << "-" << day;
                    ASSERT_EQ(at->second, text);
                    joined += text;
                }
                PlainReportWriter expected;
                WriteReport(expected, birth, days);
                ASSERT_EQ(joined, expected.PlainText("\n")) << year << "-" << month << "-" << day;
            }
        }
    }
    EXPECT_EQ(written, static_cast<int>(std::size(plans)) * (PlanDays::Days + 1));
    EXPECT_GT(parts.Generation(), 1u);
}

// Plans past what is kept are made again when asked for; their parts are written again then.
TEST(ReportParts, PlansLetGoAreMadeAgain) {
    ReportParts parts;
    int written = 0;
    const auto count = [&](CalendarDate date) {
        ++written;
        return FormatDateRussian(date);
    };
    const BirthDate birth{29, 12, 1975};
    for (unsigned round = 0; round < 2; ++round) {
        for (unsigned day = 1; day <= ReportParts::MostDays + 1; ++day) {
            const PlanDays& days = parts.Days(MakeDate(2024, 3, day), 0, count);
            std::string joined;
            for (const ReportParts::Part& part : parts.Report(birth)) {
                joined += parts.Text(part.Number);
            }
            PlainReportWriter expected;
            WriteReport(expected, birth, days);
            ASSERT_EQ(joined, expected.PlainText("\n")) << day;
        }
    }
    EXPECT_EQ(written, 2 * static_cast<int>(ReportParts::MostDays + 1) * (PlanDays::Days + 1));
}

} // namespace
} // namespace vorselin
