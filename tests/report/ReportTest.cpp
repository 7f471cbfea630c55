// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/Report.h"

#include "ReportLines.h"
#include "SectionWriter.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ios>
#include <set>
#include <string_view>

namespace vorselin {
namespace {

const CalendarDate Today = MakeDate(2024, 3, 15);

// The sections written on their own, to find them again inside the report.
struct Sections {
    PlainReportWriter character, harmony, dayPlans;
    explicit Sections(const BirthDate& birth) {
        test::WriteSectionOf(character, ReportSection::Character, birth, Today);
        test::WriteSectionOf(harmony, ReportSection::Harmony, birth, Today);
        test::WriteSectionOf(dayPlans, ReportSection::DayPlans, birth, Today);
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
    WriteReport(report, birth, PlanDays(Today, FormatDateRussian));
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
    WriteReport(report, birth, PlanDays(Today, FormatDateRussian));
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
    const std::string_view label = "  - на день  : (";
    const std::string_view dayPlan = test::LineStarting(s.character, label); // "... (4) Работа"
    ASSERT_FALSE(dayPlan.empty());
    EXPECT_EQ(test::LineStarting(s.dayPlans, " 15.03.2024 "),
              " 15.03.2024 пт: (" + std::string(dayPlan.substr(label.size())));
}

// A 64-bit digest of every line's kind, stars and text, eight bytes a step.
class Digest {
  public:
    void Add(uint64_t word) {
        FHash = (FHash ^ word) * 0x9E3779B97F4A7C15u;
        FHash ^= FHash >> 31;
    }
    void Add(std::string_view text) {
        Add(text.size());
        size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            Add(word);
        }
        uint64_t rest = 0;
        std::memcpy(&rest, text.data() + i, text.size() - i);
        Add(rest);
    }
    void Add(const PlainReportWriter& report) {
        for (size_t i = 0; i < report.size(); ++i) {
            Add(static_cast<uint64_t>(report.Kind(i)) << 32 |
                static_cast<uint32_t>(report.Stars(i)));
            Add(report.Text(i));
        }
    }
    uint64_t Value() const { return FHash; }

  private:
    uint64_t FHash = 0xCBF29CE484222325u;
};

// Every date the dialog accepts (days 1..31 in every month, 1890..9999) gives the report it
// always gave: the digests were taken from the reports of a plain, line-by-line writing.
TEST(Report, EveryAcceptedDateAsBefore) {
    struct Range {
        int first, last;
        uint64_t digest;
    };
    const Range ranges[] = {
        {1890, 1999, 0x14ED04E66165BD49u},
        {2000, 2999, 0x86E67C4AAC3A6135u},
        {3000, 9999, 0xC7BB701E4769AA30u},
    };
    const PlanDays days(Today, FormatDateRussian);
    PlainReportWriter report;
    for (const Range& range : ranges) {
        Digest digest;
        for (int year = range.first; year <= range.last; ++year) {
            for (uint16_t month = 1; month <= 12; ++month) {
                for (uint16_t day = 1; day <= 31; ++day) {
                    report.Clear();
                    WriteReport(report, {day, month, static_cast<uint16_t>(year)}, days);
                    digest.Add(report);
                }
            }
        }
        EXPECT_EQ(digest.Value(), range.digest)
            << range.first << ".." << range.last << ": now 0x" << std::hex << std::uppercase
            << digest.Value() << 'u';
    }
}

// The plan holds every section, each under a name of its own, and names each part and each
// of its values: a section or a value left out of the plan is named here.
TEST(ReportPlan, NamesEverySectionPartAndValue) {
    std::set<std::string_view> sections;
    std::set<std::string_view> parts;
    for (const ReportPlanEntry& row : ReportPlan()) {
        sections.insert(SectionName(row.Section));
        EXPECT_TRUE(parts.insert(row.Name).second) << "two parts named " << row.Name;
        std::set<std::string_view> values(row.ValueNames.begin(), row.ValueNames.end());
        EXPECT_EQ(values.size(), row.ValueNames.size()) << row.Name;
        EXPECT_EQ(values.count(""), 0u) << row.Name;
    }
    for (size_t s = 0; s < ReportSectionCount; ++s) {
        const std::string_view name = SectionName(static_cast<ReportSection>(s));
        EXPECT_FALSE(name.empty()) << "section " << s << " has no name";
        EXPECT_EQ(sections.count(name), 1u) << "section " << name << " is in no row of the plan";
    }
    EXPECT_EQ(sections.size(), ReportSectionCount);
}

// The report as a value is WriteReport's lines, cut into the plan's parts in order, each with
// the values its key holds.
TEST(ReportModel, IsTheReportInItsParts) {
    const PlanDays days(Today, FormatDateRussian);
    ReportModel model;
    for (const BirthDate birth : {BirthDate{29, 12, 1975}, BirthDate{4, 1, 2000},
                                  BirthDate{31, 12, 9999}, BirthDate{1, 1, 1890}}) {
        MakeReportModel(model, birth, days);
        PlainReportWriter expected;
        WriteReport(expected, birth, days);
        EXPECT_EQ(model.Lines.PlainText("\n"), expected.PlainText("\n"));
        const ReportChoices choices = ChooseReport(birth, Today);
        ASSERT_EQ(model.Parts.size(), ReportPlan().size());
        size_t line = 0;
        for (size_t i = 0; i < model.Parts.size(); ++i) {
            const ReportModel::Part& part = model.Parts[i];
            EXPECT_EQ(part.Row, &ReportPlan()[i]);
            EXPECT_EQ(part.FirstLine, line) << part.Row->Name;
            line = part.EndLine;
            ASSERT_EQ(part.Values.size(), part.Row->ValueNames.size()) << part.Row->Name;
            const std::span<const std::byte> key = part.Row->Key(choices);
            ASSERT_EQ(key.size(), part.Values.size() * sizeof(int32_t));
            EXPECT_TRUE(key.empty() || std::memcmp(key.data(), part.Values.data(), key.size()) == 0)
                << part.Row->Name;
        }
        EXPECT_EQ(line, expected.size());
    }
    // The life goal's number, as a script would look for it.
    MakeReportModel(model, {29, 12, 1975}, days);
    const ReportModel::Part& life = model.Parts[6];
    ASSERT_EQ(life.Row->Name, "lifeNumbers");
    EXPECT_EQ(life.Row->ValueNames[0], "goal");
    EXPECT_EQ(life.Values[0], ChooseReport({29, 12, 1975}, Today).Character.LifeNumbers[0]);
}

} // namespace
} // namespace vorselin
