// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/CharacterSection.h"

#include "ReportLines.h"
#include "SectionWriter.h"
#include "report/PlainReportWriter.h"
#include "report/PlanNumbers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorselin {
namespace {

// Checks the text and star counts of one report section for three birth dates on a fixed day, then
// the word tables it draws on. Each fixture test calls Write once, which fills the shared `out`,
// and then reads the lines back by index or by label. The first test compares the whole section in
// order through ExpectLines, and the other two pick out single lines by their opening words. The
// last test reads DigitMeanings and ContradictionWords directly, with no writer.
struct ExpectedLine {
    LineKind kind;
    std::string text;
    int32_t stars = 0;
};

ExpectedLine Blank() {
    return {LineKind::Plain, ""};
}
ExpectedLine Plain(std::string text) {
    return {LineKind::Plain, std::move(text)};
}
// The expected text is the label followed by one '*' per star, so 4 stars give the label and
// "****", and 0 leaves the label with its trailing space. The count must not be negative: the cast
// to size_t would turn -1 into a huge length.
ExpectedLine Bar(std::string label, int32_t stars) {
    return {LineKind::Bar, label + std::string(static_cast<size_t>(stars), '*'), stars};
}

// The size is asserted first because the loop indexes `out` by the expected list's positions. Star
// counts are compared for bars alone; the 0 in a plain ExpectedLine is just the default.
void ExpectLines(const PlainReportWriter& out, const std::vector<ExpectedLine>& expected) {
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(out.Kind(i), expected[i].kind);
        EXPECT_EQ(out.Text(i), expected[i].text);
        if (expected[i].kind == LineKind::Bar) {
            EXPECT_EQ(out.Stars(i), expected[i].stars);
        }
    }
}

class CharacterSection : public ::testing::Test {
  protected:
    // Today is passed in, so the plan lines don't depend on the day the tests run.
    void Write(BirthDate birth, CalendarDate today) {
        test::WriteSectionOf(out, ReportSection::Character, birth, today);
    }
    // GoogleTest builds a new fixture object for each test, so no lines carry over from one test
    // to the next.
    PlainReportWriter out;
};

// The blank lines count too, the closing one included, which makes 29 lines in all. The plan
// digits agree with repeated digit sums: 2+9+1+2 and 2+0+2+4 make 22, so 4 for the year; 4+3 is 7
// for March; 7+1+5 is 13, so 4 for the 15th.
TEST_F(CharacterSection, WholeSectionLineByLine) {
    Write({29, 12, 1975}, MakeDate(2024, 3, 15));
    ExpectLines(out, {
                         Plain("Вы живете 14-ю жизнь"),
                         Blank(),
                         Bar("Воля         : ", 4),
                         Bar("Чувства      : ", 5),
                         Bar("Предзнание   : ", 5),
                         Bar("Духовность   : ", 6),
                         Bar("Практичность : ", 3),
                         Bar("Приобр. знан.: ", 5),
                         Blank(),
                         Bar("Самооценка   : ", 2),
                         Bar("Изменчивость : ", 3),
                         Bar("Коммуникаб-ть: ", 1),
                         Bar("Настойчивость: ", 0),
                         Bar("Интуиция     : ", 2),
                         Bar("Интеллект    : ", 1),
                         Bar("Сверх-Защита : ", 2),
                         Bar("Карма (грех) : ", 0),
                         Bar("Жизненн. силы: ", 3),
                         Blank(),
                         Plain("Противоречив.: нет"),
                         Blank(),
                         Plain("Цель жизни   : (9) Энергия или новое начало"),
                         Plain("Опер. задача : (3) Коррекция"),
                         Plain("Необх. услов.: (2) Поиск"),
                         Blank(),
                         Plain("Планы на год : (4) Работа"),
                         Plain("  - на месяц : (7) Катастрофы и др. испытания"),
                         Plain("  - на день  : (4) Работа"),
                         Blank(),
                     });
}

// A negative count, a contradiction and the goal text of 1.
TEST_F(CharacterSection, NegativeThirdNumber) {
    Write({9, 9, 1999}, MakeDate(2024, 3, 15));
    // The same 29 lines as in the whole section above: a negative count shortens its bar but does
    // not drop the line.
    ASSERT_EQ(out.size(), 29u);
    EXPECT_EQ(test::LineStarting(out, "Вы живете "), "Вы живете 9-ю жизнь");
    EXPECT_EQ(test::LineStarting(out, "Сверх-Защита : "),
              "Сверх-Защита : "); // count -1: the label alone
    // The stored star count is 0 and not -1, so a reader of Stars never meets a negative number.
    EXPECT_EQ(out.Stars(test::FindLine(out, "Сверх-Защита : ")), 0);
    EXPECT_EQ(test::LineStarting(out, "Жизненн. силы: "), "Жизненн. силы: *****");
    EXPECT_EQ(test::LineStarting(out, "Противоречив.: "), "Противоречив.: да");
    // The digit sum of 09.09.1999 is 46, then 10, then 1, which agrees with the goal digit here.
    EXPECT_EQ(test::LineStarting(out, "Цель жизни   : "),
              "Цель жизни   : (1) Становление, задача, планирование");
    EXPECT_EQ(test::LineStarting(out, "Опер. задача : "),
              "Опер. задача : (1) Становление, задача, планирование");
    EXPECT_EQ(test::LineStarting(out, "Необх. услов.: "),
              "Необх. услов.: (1) Становление, задача, планирование");
    // By digit sums: 9+9+2+0+2+4 is 26, so 8 for the year; 8+3 is 11, so 2 for the month; 2+1+5 is
    // 8 for the day.
    EXPECT_EQ(test::LineStarting(out, "Планы на год : "),
              "Планы на год : (8) Отдача долгов (бесконечность)");
    EXPECT_EQ(test::LineStarting(out, "  - на месяц : "), "  - на месяц : (2) Поиск");
    EXPECT_EQ(test::LineStarting(out, "  - на день  : "),
              "  - на день  : (8) Отдача долгов (бесконечность)");
}

// A bar without stars must still be written as a bar, with its label intact, rather than left out
// or turned into a plain line.
TEST_F(CharacterSection, EmptyBars) {
    Write({1, 1, 1998}, MakeDate(2024, 3, 15));
    ASSERT_EQ(out.size(), 29u);
    EXPECT_EQ(test::LineStarting(out, "Вы живете "), "Вы живете 11-ю жизнь");
    for (const std::string_view label : {"Практичность : ", "Коммуникаб-ть: ", "Настойчивость: ",
                                         "Интуиция     : ", "Интеллект    : "}) {
        const size_t i = test::FindLine(out, label);
        // Stops before Kind, Stars and Text are called with an index past the last line when a
        // label is not found.
        ASSERT_LT(i, out.size()) << label;
        EXPECT_EQ(out.Kind(i), LineKind::Bar) << label;
        EXPECT_EQ(out.Stars(i), 0) << out.Text(i);
        // Equality with the whole label also pins the space after the colon, which must stay when
        // no star follows.
        EXPECT_EQ(out.Text(i), label);
    }
    EXPECT_EQ(test::LineStarting(out, "Противоречив.: "), "Противоречив.: нет");
    EXPECT_EQ(test::LineStarting(out, "Цель жизни   : "), "Цель жизни   : (2) Поиск");
    EXPECT_EQ(test::LineStarting(out, "Опер. задача : "), "Опер. задача : (3) Коррекция");
    EXPECT_EQ(test::LineStarting(out, "Необх. услов.: "), "Необх. услов.: (3) Коррекция");
    // Here the sums pass through 10: 1+1+2+0+2+4 is 10, so 1 for the year; 1+3 is 4 for the month;
    // 4+1+5 is 10, so 1 for the day.
    EXPECT_EQ(test::LineStarting(out, "Планы на год : "),
              "Планы на год : (1) Становление, задача, планирование");
    EXPECT_EQ(test::LineStarting(out, "  - на месяц : "), "  - на месяц : (4) Работа");
    EXPECT_EQ(test::LineStarting(out, "  - на день  : "),
              "  - на день  : (1) Становление, задача, планирование");
}

// The texts themselves are pinned by the whole report's golden file, whose 31 day plans show
// every digit. Here the table's shape: no text for 0, and for each digit 1..9 a text of its own
// that fits in one line after "(d) ".
TEST(DigitMeanings, ATextOfItsOwnForEachDigitAndNoneForZero) {
    EXPECT_TRUE(DigitMeanings[0].empty());
    // Starts at entry 1 to leave out the empty text of 0. A set drops equal texts, so a size of 9
    // means that no two digits share one.
    const std::set<std::string_view> texts(DigitMeanings.begin() + 1, DigitMeanings.end());
    EXPECT_EQ(texts.size(), 9u);
    for (size_t d = 1; d < DigitMeanings.size(); ++d) {
        const std::string_view text = DigitMeanings[d];
        // Must be an assertion that ends the test: front() and back() on an empty view are
        // undefined.
        ASSERT_FALSE(text.empty()) << d;
        EXPECT_NE(text.front(), ' ') << d;
        EXPECT_NE(text.back(), ' ') << d;
        EXPECT_EQ(text.find('\n'), std::string_view::npos) << d;
    }
    // The two answers, "да" and "нет", must differ or the contradiction line would tell the reader
    // nothing.
    EXPECT_NE(ContradictionWords[0], ContradictionWords[1]);
}

} // namespace
} // namespace vorselin
