// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/Report.h"

#include "report/BirthNumbers.h"
#include "report/CharacterSection.h"
#include "report/DayPlansSection.h"
#include "report/HarmonySection.h"
#include "report/PlainReportWriter.h"

#include <gtest/gtest.h>

namespace vorselin {
namespace {

const CalendarDate Today = MakeDate(2024, 3, 15);

// The sections written on their own, to find them again inside the report.
struct Sections {
    PlainReportWriter character, harmony, dayPlans;
    explicit Sections(const BirthDate& birth) {
        BirthNumbers numbers;
        DigitSquare square;
        ComputeBirthNumbers(birth, numbers, square);
        WriteCharacterSection(character, birth, numbers, square, Today);
        WriteHarmonySection(harmony, birth, numbers);
        WriteDayPlansSection(dayPlans, birth, Today, FormatDateRussian);
    }
};

void ExpectBlock(const PlainReportWriter& report, size_t at, const PlainReportWriter& block,
                 const char* what) {
    ASSERT_LE(at + block.size(), report.size()) << what;
    for (size_t i = 0; i < block.size(); ++i) {
        EXPECT_EQ(report.Text(at + i), block.Text(i)) << what << " line " << i;
        EXPECT_EQ(report.Kind(at + i), block.Kind(i)) << what << " line " << i;
    }
}

// Blank top line, title, blank, character, harmony (and the next-life block before 2000).
void ExpectOpening(const PlainReportWriter& report, const Sections& s) {
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report.Text(0), "");
    EXPECT_EQ(report.Kind(0), LineKind::Plain);
    EXPECT_EQ(report.Text(1), ReportTitle);
    EXPECT_EQ(report.Kind(1), LineKind::Heading);
    EXPECT_EQ(report.Text(2), "");
    ExpectBlock(report, 3, s.character, "character");
    ExpectBlock(report, 3 + s.character.size(), s.harmony, "harmony");
}

TEST(Report, BornBefore2000) {
    const BirthDate birth{29, 12, 1975};
    const Sections s(birth);
    PlainReportWriter report;
    WriteReport(report, birth, Today, FormatDateRussian);
    ExpectOpening(report, s);
    ASSERT_GE(report.size(), 3 + s.character.size() + s.harmony.size() + s.dayPlans.size());
    // The day plans close the report, whatever the next-life block writes before them.
    ExpectBlock(report, report.size() - s.dayPlans.size(), s.dayPlans, "day plans");
    EXPECT_EQ(s.dayPlans.size(), 32u);
}

TEST(Report, Born2000OrLaterHasNoNextLife) {
    const BirthDate birth{4, 1, 2000};
    const Sections s(birth);
    PlainReportWriter report;
    WriteReport(report, birth, Today, FormatDateRussian);
    ExpectOpening(report, s);
    const size_t plans = 3 + s.character.size() + s.harmony.size();
    ASSERT_EQ(report.size(), plans + 32);
    const std::string_view qualities = "Другие кач-ва: ";
    EXPECT_EQ(report.Text(plans - 1).substr(0, qualities.size()), qualities);
    EXPECT_EQ(report.Text(plans), " Планы на (сегодня - 15.03.2024):");
    ExpectBlock(report, plans, s.dayPlans, "day plans");
}

// Today's plan line repeats the day plan of the character section.
TEST(Report, TodaysPlanMatchesTheCharacterSection) {
    const BirthDate birth{29, 12, 1975};
    const Sections s(birth);
    ASSERT_EQ(s.character.size(), 29u);
    const std::string_view dayPlan = s.character.Text(27); // "  - на день  : (4) Работа"
    const std::string_view label = "  - на день  : (";
    ASSERT_EQ(dayPlan.substr(0, label.size()), label);
    EXPECT_EQ(s.dayPlans.Text(1), " 15.03.2024 пт: (" + std::string(dayPlan.substr(label.size())));
}

} // namespace
} // namespace vorselin
