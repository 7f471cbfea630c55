// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/NextLifeSection.h"

#include "SectionWriter.h"
#include "report/NextLifeLookups.h"
#include "report/PlainReportWriter.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vorselin {
namespace {

// Pins down the next-life section: its exact text for five worked dates, its shape for each day
// 1..31 of each month in 1890..1999, and its absence from 2000 on. The tests make the choices from
// a date, let the report's plan write the section into a PlainReportWriter, and read the lines
// back by index. A full section is nine lines, three of opening and six of text, so index 3 in the
// writer is index 0 in what NextLifeLines returns.
std::vector<std::string> Lines(const PlainReportWriter& out) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < out.size(); ++i) {
        lines.emplace_back(out.Text(i));
    }
    return lines;
}

// The section as the report's plan writes it; a date the dialog never gives is read too.
void WriteNextLifeSection(PlainReportWriter& out, const BirthDate& date) {
    // Only NextLife is filled in; the other choices stay value-initialized. That is enough because
    // WriteSectionFrom runs just the plan entries of the section asked for.
    ReportChoices choices{};
    choices.NextLife = ChooseNextLife(date);
    test::WriteSectionFrom(out, ReportSection::NextLife, date, choices);
}

std::vector<std::string> SectionLines(const BirthDate& date) {
    PlainReportWriter out;
    WriteNextLifeSection(out, date);
    return Lines(out);
}

// Its lines after the blank line, the heading and the blank line.
std::vector<std::string> NextLifeLines(const BirthDate& date) {
    std::vector<std::string> lines = SectionLines(date);
    // A section that wrote nothing has no opening to drop, and stepping three past the start of an
    // empty vector would be undefined. The minimum then erases 0 lines instead of 3.
    lines.erase(lines.begin(), lines.begin() + std::min<std::ptrdiff_t>(3, std::ssize(lines)));
    return lines;
}

struct WorkedExample {
    const char* Name;
    BirthDate Date;
    // Arguments for LifeTask, as CharacterPosition and CharacterParity are for NextCharacter.
    // Those two expected texts come from the lookups, so the examples check which entry is picked;
    // Birth and Occupation are spelt out and check the wording too.
    int TaskRange, TaskColumn;
    std::string_view Birth; // after "Вы родитесь "
    std::string_view Occupation;
    int CharacterPosition, CharacterParity;
};

class WorkedExamples : public testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamples, SixLines) {
    const WorkedExample& c = GetParam();
    // The third entry holds a carriage return but is one line here: Text gives it back as stored,
    // and only PlainText breaks at it.
    const std::vector<std::string> expected = {
        "  В этой жизни... ",
        "    " + std::string(LifeTask(c.TaskRange, c.TaskColumn)),
        " \r  В следующей жизни... ",
        "Вы родитесь " + std::string(c.Birth) + ".",
        "По роду занятий в следующей жизни вы будете " + std::string(c.Occupation) + ".",
        "По характеру вы будете человек " +
            std::string(NextCharacter(c.CharacterPosition, c.CharacterParity)) + ".",
    };
    EXPECT_EQ(NextLifeLines(c.Date), expected);
}

// 15..17.05.1975 differ only in the grid column, hence in the life task.
constexpr std::string_view May1975Birth = "мальчиком в 2048 году в Германии";
// Ends in two dots, and SixLines adds the sentence's own, so the written line ends in three.
constexpr std::string_view May1975Work =
    "связанны с земледелием, или официант, продавец, портной, часовщик..";
constexpr std::string_view Dec1990Birth = "девочкой в 3756 году в Польше";
constexpr std::string_view Dec1990Work =
    "врач, сыященник, возможно занятие, связанное с благотворительностью";
constexpr std::string_view Jan1890Birth = "мальчиком в 3501 году в южной Австралии";
constexpr std::string_view Jan1890Work =
    "мелкий предприниматель, комивояжер, импресарио, возможно, моряк..";

// GoogleTest wants these names unique and made of letters, digits and underscores, hence
// May15_1975 and not a dotted date.
INSTANTIATE_TEST_SUITE_P(
    NextLife, WorkedExamples,
    testing::Values(
        // Side A, month letter D, position 3, code 30.
        WorkedExample{"May15_1975", {15, 5, 1975}, 2, 5, May1975Birth, May1975Work, 3, 0},
        WorkedExample{"May16_1975", {16, 5, 1975}, 2, 6, May1975Birth, May1975Work, 3, 0},
        WorkedExample{"May17_1975", {17, 5, 1975}, 2, 7, May1975Birth, May1975Work, 3, 0},
        // Side B, month letter A, position 7, code 55.
        WorkedExample{"Dec03_1990", {3, 12, 1990}, 1, 2, Dec1990Birth, Dec1990Work, 7, 1},
        // Side A, month letter C, position 5, code 43.
        WorkedExample{"Jan31_1890", {31, 1, 1890}, 3, 6, Jan1890Birth, Jan1890Work, 5, 1}),
    [](const testing::TestParamInfo<WorkedExample>& info) { return info.param.Name; });

TEST(NextLifeSection, EveryDayOfEveryMonthGivesSixLines) {
    PlainReportWriter out;
    for (uint16_t year = 1890; year <= 1999; ++year) {
        for (uint16_t month = 1; month <= 12; ++month) {
            // Days 29..31 of every month too: the tables know no month lengths.
            for (uint16_t day = 1; day <= 31; ++day) {
                // One writer serves all 110 * 12 * 31 = 40920 dates; without clearing, the second
                // date would find 18 lines.
                out.Clear();
                WriteNextLifeSection(out, BirthDate{day, month, year});
                ASSERT_EQ(out.size(), 9u) << day << '.' << month << '.' << year;
                ASSERT_EQ(out.Text(3), "  В этой жизни... ");
                // The task is indented by four spaces, so more than four characters means the
                // lookup gave some text.
                ASSERT_GT(out.Text(4).size(), 4u) << day << '.' << month << '.' << year;
                ASSERT_EQ(out.Text(5), " \r  В следующей жизни... ");
                ASSERT_TRUE(out.Text(6).starts_with("Вы родитесь ")) << out.Text(6);
                ASSERT_TRUE(out.Text(8).ends_with(".")) << out.Text(8);
                for (size_t i = 3; i < 9; ++i) {
                    ASSERT_EQ(out.Kind(i), LineKind::Plain);
                }
            }
        }
    }
}

TEST(NextLifeSection, WritesNoLinesOutsideItsRange) {
    // Each date breaks one bound: the year on either side of 1890..1999 and far above it, then day
    // 0 and 32, month 0 and 13.
    const BirthDate cases[] = {
        {31, 12, 1889}, {1, 1, 2000},  {15, 5, 9999},  {0, 5, 1975},
        {32, 5, 1975},  {15, 0, 1975}, {15, 13, 1975},
    };
    for (const BirthDate& date : cases) {
        // NextLifeLines drops up to three lines, so empty here means no text after the opening.
        EXPECT_TRUE(NextLifeLines(date).empty())
            << date.Day << '.' << date.Month << '.' << date.Year;
    }
}

// ---- The section block -----------------------------------------------------------------

TEST(NextLifeSection, AbsentFrom2000On) {
    for (uint16_t year : {2000, 2001, 9999}) {
        PlainReportWriter out;
        WriteNextLifeSection(out, BirthDate{15, 5, year});
        // Counts the writer's own lines, so the blank lines and the heading must be absent as
        // well.
        EXPECT_EQ(out.size(), 0u) << year;
    }
}

TEST(NextLifeSection, HeadingThenTheSixLines) {
    // 30.02 is no calendar date, but the section is as complete as for any other.
    for (const BirthDate& date :
         {BirthDate{31, 12, 1999}, BirthDate{30, 2, 1990}, BirthDate{31, 4, 1975}}) {
        PlainReportWriter out;
        WriteNextLifeSection(out, date);
        // Must come before the reads by index below; a failed ASSERT leaves the test.
        ASSERT_EQ(out.size(), 9u) << date.Day << '.' << date.Month << '.' << date.Year;
        EXPECT_EQ(out.Text(0), "");
        EXPECT_EQ(out.Kind(0), LineKind::Plain);
        EXPECT_EQ(out.Text(1), " -----------  Кем Вы будете в следующей жизни?  ----------");
        EXPECT_EQ(out.Kind(1), LineKind::Heading);
        EXPECT_EQ(out.Text(2), "");
        EXPECT_EQ(out.Kind(2), LineKind::Plain);
    }
}

} // namespace
} // namespace vorselin
