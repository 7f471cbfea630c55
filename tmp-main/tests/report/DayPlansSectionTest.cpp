// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DayPlansSection.h"

#include "ReportLines.h"
#include "report/PlainReportWriter.h"
#include "report/PlanNumbers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorselin {
namespace {

struct PlanLineCase {
    const char* name;
    CalendarDate today;
    int k;
    const char* date;
    const char* weekday;
    int digit;
    const char* meaning;
};

class PlanLine : public ::testing::TestWithParam<PlanLineCase> {};

// Born 29.12.1975 in every case.
TEST_P(PlanLine, Text) {
    const PlanLineCase& c = GetParam();
    PlainReportWriter out;
    WriteDayPlansSection(out, {29, 12, 1975}, PlanDays(c.today, FormatDateRussian));
    ASSERT_EQ(out.size(), 32u);
    EXPECT_EQ(out.Text(0), " Планы на (сегодня - " + FormatDateRussian(c.today) + "):");
    EXPECT_EQ(out.Text(static_cast<size_t>(1 + c.k)), " " + std::string(c.date) + " " + c.weekday +
                                                          ": (" + std::to_string(c.digit) + ") " +
                                                          c.meaning);
}

INSTANTIATE_TEST_SUITE_P(
    Days, PlanLine,
    ::testing::Values(
        PlanLineCase{"Mar15", MakeDate(2024, 3, 15), 0, "15.03.2024", "пт", 4, "Работа"},
        PlanLineCase{"Mar16", MakeDate(2024, 3, 15), 1, "16.03.2024", "сб", 5,
                     "Выход в информ. поле Земли"},
        PlanLineCase{"Mar17", MakeDate(2024, 3, 15), 2, "17.03.2024", "вс", 6,
                     "Гармония тела и духа, информ."},
        PlanLineCase{"Mar18", MakeDate(2024, 3, 15), 3, "18.03.2024", "пн", 7,
                     "Катастрофы и др. испытания"},
        PlanLineCase{"Mar31", MakeDate(2024, 3, 15), 16, "31.03.2024", "вс", 2, "Поиск"},
        PlanLineCase{"Apr01", MakeDate(2024, 3, 15), 17, "01.04.2024", "пн", 9,
                     "Энергия или новое начало"},
        PlanLineCase{"Apr14", MakeDate(2024, 3, 15), 30, "14.04.2024", "вс", 4, "Работа"},
        // Across the year end the year plan changes from 4 to 5.
        PlanLineCase{"Dec20", MakeDate(2024, 12, 20), 0, "20.12.2024", "пт", 9,
                     "Энергия или новое начало"},
        PlanLineCase{"Dec31", MakeDate(2024, 12, 20), 11, "31.12.2024", "вт", 2, "Поиск"},
        PlanLineCase{"Jan01", MakeDate(2024, 12, 20), 12, "01.01.2025", "ср", 7,
                     "Катастрофы и др. испытания"},
        // The leap day of 2024.
        PlanLineCase{"Feb28", MakeDate(2024, 2, 15), 13, "28.02.2024", "ср", 7,
                     "Катастрофы и др. испытания"},
        PlanLineCase{"Feb29", MakeDate(2024, 2, 15), 14, "29.02.2024", "чт", 8,
                     "Отдача долгов (бесконечность)"},
        PlanLineCase{"Mar01", MakeDate(2024, 2, 15), 15, "01.03.2024", "пт", 8,
                     "Отдача долгов (бесконечность)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DayPlansSection, ThirtyOneConsecutivePlainLines) {
    PlainReportWriter out;
    WriteDayPlansSection(out, {29, 12, 1975}, PlanDays(MakeDate(2023, 2, 15), FormatDateRussian));
    ASSERT_EQ(out.size(), 32u);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out.Kind(i), LineKind::Plain) << i;
    // A common year: 28.02 is followed by 01.03, one step up; the last line is today + 30.
    const auto head = [&out](size_t i, std::string_view start) {
        return out.Text(i).substr(0, start.size());
    };
    EXPECT_EQ(head(14, " 28.02.2023 вт: (6)"), " 28.02.2023 вт: (6)");
    EXPECT_EQ(head(15, " 01.03.2023 ср: (7)"), " 01.03.2023 ср: (7)");
    EXPECT_EQ(head(31, " 17.03.2023 пт: (5)"), " 17.03.2023 пт: (5)");
}

// The date text is the caller's: the section never formats a date itself.
TEST(DayPlansSection, UsesTheGivenDateFormat) {
    int calls = 0;
    const DateFormatter iso = [&calls](CalendarDate d) {
        ++calls;
        return std::to_string(static_cast<int>(d.year())) + "/" +
               std::to_string(static_cast<unsigned>(d.month())) + "/" +
               std::to_string(static_cast<unsigned>(d.day()));
    };
    PlainReportWriter out;
    WriteDayPlansSection(out, {29, 12, 1975}, PlanDays(MakeDate(2024, 3, 15), iso));
    ASSERT_EQ(out.size(), 32u);
    EXPECT_EQ(calls, 32);
    EXPECT_EQ(out.Text(0), " Планы на (сегодня - 2024/3/15):");
    EXPECT_EQ(out.Text(1), " 2024/3/15 пт: (4) Работа");
    EXPECT_EQ(test::LineStarting(out, " 2024/4/1 "), " 2024/4/1 пн: (9) Энергия или новое начало");
}

// However long the caller's date text, every line holds all of it.
TEST(DayPlansSection, LongDateText) {
    const std::string longText(300, 'x');
    PlainReportWriter out;
    WriteDayPlansSection(
        out, {29, 12, 1975},
        PlanDays(MakeDate(2024, 3, 15), [&longText](CalendarDate) { return longText; }));
    ASSERT_EQ(out.size(), 32u);
    EXPECT_EQ(out.Text(0), " Планы на (сегодня - " + longText + "):");
    EXPECT_EQ(out.Text(out.size() - 1), " " + longText + " вс: (4) Работа"); // the last
}

// The words and their order are pinned by the golden file and the cases above; here that they are
// seven distinct words and the section takes them in the calendar's order, Sunday's first.
TEST(DayPlansSection, WeekdayWordsInTheCalendarsOrderFromSunday) {
    PlainReportWriter out;
    WriteDayPlansSection(out, {29, 12, 1975}, PlanDays(MakeDate(2024, 3, 17), FormatDateRussian));
    ASSERT_EQ(out.size(), 32u);
    const std::set<std::string_view> words(WeekdayAbbreviations.begin(),
                                           WeekdayAbbreviations.end());
    EXPECT_EQ(words.size(), 7u);
    for (size_t i = 0; i < 14; ++i) {
        const std::string expected =
            " " + FormatDateRussian(AddDays(MakeDate(2024, 3, 17), static_cast<int>(i))) + " " +
            std::string(WeekdayAbbreviations[i % 7]) + ": (";
        EXPECT_EQ(out.Text(1 + i).substr(0, expected.size()), expected) << i;
    }
}

// The prepared lines are the plan lines read literally, for every birth day and month on days
// whose 31 plan days cross a month, a year end and a leap day; a day or month beyond what the
// dialog accepts gets its lines made on the spot, by the same reading.
TEST(DayPlansSection, PreparedLinesAreThoseOfEveryBirthDayAndMonth) {
    const auto literal = [](const BirthDate& birth, CalendarDate date) {
        const int32_t digit = PlanNumbers(birth.Day, birth.Month, date).DayPlanNumber % 10;
        return " " + FormatDateRussian(date) + " " +
               std::string(WeekdayAbbreviations[WeekdayIndex(date)]) + ": (" +
               std::to_string(digit) + ") " +
               std::string(DigitMeanings[static_cast<size_t>(digit)]);
    };
    for (const CalendarDate today :
         {MakeDate(2024, 3, 15), MakeDate(2024, 12, 20), MakeDate(2024, 2, 15),
          MakeDate(2023, 1, 31), MakeDate(9999, 12, 1)}) {
        const PlanDays days(today, FormatDateRussian);
        std::vector<BirthDate> births;
        for (uint16_t month = 1; month <= 12; ++month) {
            for (uint16_t day = 1; day <= 31; ++day) {
                births.push_back({day, month, 1975});
            }
        }
        births.push_back({0, 0, 1975});
        births.push_back({40, 13, 1975});
        for (const BirthDate& birth : births) {
            PlainReportWriter out;
            WriteDayPlansSection(out, birth, days);
            ASSERT_EQ(out.size(), 32u);
            for (int k = 0; k < PlanDays::Days; ++k) {
                ASSERT_EQ(out.Text(static_cast<size_t>(1 + k)), literal(birth, AddDays(today, k)))
                    << birth.Day << "." << birth.Month << " on " << FormatDateRussian(today)
                    << " day " << k;
            }
        }
    }
}

} // namespace
} // namespace vorselin
