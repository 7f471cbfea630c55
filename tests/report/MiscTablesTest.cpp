// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/MiscTables.h"

#include "report/NextLifeLookups.h"
#include "report/NextLifeTables.h"
#include "report/PlainReportWriter.h"

#include "Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vorselin {
namespace {

// ---- Tables ---------------------------------------------------------------------------

TEST(NextLifeTables, YearLetters) {
    // Both ends of the accepted years are pinned, and one year beyond each end must give '\0' and
    // no letter.
    EXPECT_EQ(YearLetter(1890), 'X');
    EXPECT_EQ(YearLetter(1900), 'Z');
    EXPECT_EQ(YearLetter(1928), 'M');
    EXPECT_EQ(YearLetter(1999), 'W');
    EXPECT_EQ(YearLetter(1889), '\0');
    EXPECT_EQ(YearLetter(2000), '\0');
    // A letter outside M to Z would be found in no month row, and the lookups after it would have
    // nothing to work on.
    for (int year = FirstNextLifeYear; year <= LastNextLifeYear; ++year) {
        EXPECT_TRUE(YearLetter(year) >= 'M' && YearLetter(year) <= 'Z') << year;
    }
}

// The 14 letters M to Z are split between the two rows of a month. Since each stands once in the
// two together, a year letter leads to exactly one side and one position; a missing letter would
// give no result and a double one an ambiguous result.
TEST(NextLifeTables, MonthRowsTogetherHoldEachLetterOnce) {
    for (size_t m = 0; m < 12; ++m) {
        for (char letter = 'M'; letter <= 'Z'; ++letter) {
            const auto inA = std::count(MonthRowsA[m].begin(), MonthRowsA[m].end(), letter);
            const auto inB = std::count(MonthRowsB[m].begin(), MonthRowsB[m].end(), letter);
            EXPECT_EQ(inA + inB, 1) << "month " << m + 1 << " letter " << letter;
        }
        // The month letter is one key of the occupation lookup, which is tested below with letters
        // A to D.
        EXPECT_TRUE(MonthLettersA[m] >= 'A' && MonthLettersA[m] <= 'D') << m + 1;
        EXPECT_TRUE(MonthLettersB[m] >= 'A' && MonthLettersB[m] <= 'D') << m + 1;
    }
    // Fixes the indexing: months and positions count from 1 in the rules but from 0 in the arrays.
    EXPECT_EQ(MonthRowsA[0][3], 'Z'); // January, position 4
    EXPECT_EQ(MonthRowsB[0][6], 'N'); // January, position 7
}

// Counts from 1, which leaves 0 and negative values free to report a failed search.
struct Cell {
    int Week;   // 1..6
    int Column; // 1..7
};

// Week and column of day in grid row 1..7; {0, 0} when absent, {-1, -1} when there twice.
Cell FindDay(int row, int day) {
    // The whole row is scanned without stopping at the first hit, so that a repeated day is
    // noticed. After a second hit Week is -1, not 0, and a third hit leaves it at -1.
    Cell found{0, 0};
    const WeekRow& weeks = WeekGrid[static_cast<size_t>(row - 1)];
    for (size_t w = 0; w < weeks.size(); ++w) {
        for (size_t c = 0; c < 7; ++c) {
            if (weeks[w].Days[c] == day) {
                found = found.Week == 0 ? Cell{static_cast<int>(w) + 1, static_cast<int>(c) + 1}
                                        : Cell{-1, -1};
            }
        }
    }
    return found;
}

// Two checks complete each other. 31 filled cells alone could hide a repeated day, and finding
// days 1 to 31 alone could miss an extra number such as 32.
TEST(NextLifeTables, WeekGridHoldsEveryDayOnceInEveryRow) {
    for (int row = 1; row <= 7; ++row) {
        int filled = 0;
        for (const WeekRecord& week : WeekGrid[static_cast<size_t>(row - 1)]) {
            // A 0 marks an empty cell, so the seven cells less the zeros are the days of that
            // week.
            filled += static_cast<int>(7 - std::count(week.Days.begin(), week.Days.end(), 0));
        }
        EXPECT_EQ(filled, 31) << "row " << row;
        for (int day = 1; day <= 31; ++day) {
            // Greater than 0 rejects both failures of the search, 0 for an absent day and -1 for a
            // repeated one.
            EXPECT_GT(FindDay(row, day).Week, 0) << "row " << row << " day " << day;
        }
    }
    // Each row's start column, seen as the first day of its second week.
    constexpr std::array<int, 7> secondWeekStarts = {3, 8, 4, 7, 5, 6, 2};
    // If day 1 stands in column s, the second week starts with day 9 - s. Row 1 has 3 there, so
    // its day 1 is in column 6; row 2 has 8, so its day 1 is in column 1. The seven values differ,
    // so each row starts in its own column.
    for (int row = 1; row <= 7; ++row) {
        const Cell c = FindDay(row, secondWeekStarts[static_cast<size_t>(row - 1)]);
        EXPECT_EQ(c.Week, 2) << "row " << row;
        EXPECT_EQ(c.Column, 1) << "row " << row;
    }
    // Row 3 starts in column 5, so day 16 is 4 + 15 = 19 cells from the top left: two full weeks
    // and 5 more, which is week 3, column 6. Day 17 fills the last column of that week.
    EXPECT_EQ(FindDay(3, 16).Week, 3);
    EXPECT_EQ(FindDay(3, 16).Column, 6);
    EXPECT_EQ(FindDay(3, 17).Week, 3);
    EXPECT_EQ(FindDay(3, 17).Column, 7);
    // Row 1 starts in column 6, so day 31 is 5 + 30 = 35 cells in, exactly five weeks, and stands
    // alone at the start of week 6.
    EXPECT_EQ(FindDay(1, 31).Week, 6);
    EXPECT_EQ(FindDay(1, 31).Column, 1);
    const auto& lastWeekRow1 = WeekGrid[0][5].Days;
    EXPECT_EQ(std::count(lastWeekRow1.begin(), lastWeekRow1.end(), 0), 6);
}

TEST(NextLifeTables, WeekCodes) {
    // Indexed by the code itself, 1 to 74; slot 0 stays unused because empty weeks are skipped.
    std::array<int, 75> uses{};
    for (size_t row = 0; row < 7; ++row) {
        for (size_t w = 0; w < 6; ++w) {
            const WeekRecord& week = WeekGrid[row][w];
            // Rows that need just five weeks leave the sixth empty, and it must carry no codes.
            const bool empty = std::count(week.Days.begin(), week.Days.end(), 0) == 7;
            if (empty) {
                EXPECT_EQ(week.CodeA, 0) << "row " << row + 1 << " week " << w + 1;
                EXPECT_EQ(week.CodeB, 0) << "row " << row + 1 << " week " << w + 1;
                continue;
            }
            // Asserted before the counting below, since a code past 74 would index outside the
            // array.
            ASSERT_TRUE(week.CodeA >= 1 && week.CodeA <= 74) << row + 1 << '/' << w + 1;
            ASSERT_TRUE(week.CodeB >= 1 && week.CodeB <= 74) << row + 1 << '/' << w + 1;
            ++uses[week.CodeA];
            ++uses[week.CodeB];
        }
    }
    // The book's codes: 16 stands twice and 15 nowhere, every other code once.
    EXPECT_EQ(WeekGrid[3][0].CodeB, 16);
    // Row 5, week 4, side A; the check above it is row 4, week 1, side B.
    EXPECT_EQ(WeekGrid[4][3].CodeA, 16);
    // Five rows have five weeks and two have six, 37 in all, with two codes each. That makes 74
    // places for 74 codes, so one code used twice must leave another unused.
    for (int code = 1; code <= 74; ++code) {
        EXPECT_EQ(uses[static_cast<size_t>(code)], code == 16   ? 2
                                                   : code == 15 ? 0
                                                                : 1)
            << "code " << code;
    }
}

// Checks the first and last entries of the table, then a month and a letter just outside it, which
// must give 0 and not read past the table.
TEST(NextLifeTables, NextBirthYears) {
    EXPECT_EQ(NextBirthYear(1, 'M'), 2069);
    EXPECT_EQ(NextBirthYear(12, 'Z'), 3756);
    EXPECT_EQ(NextBirthYear(0, 'M'), 0);
    EXPECT_EQ(NextBirthYear(1, 'L'), 0);
    for (const auto& month : NextBirthYears) {
        for (uint16_t year : month) {
            EXPECT_TRUE(year >= 2028 && year <= 4294) << year;
        }
    }
}

TEST(NextLifeTables, PlacesWordsAndOccupations) {
    for (int code = 1; code <= 74; ++code) {
        // The comparison below works both ways: these four codes must give the words for off the
        // Earth, and no other code may.
        const bool offEarth = code == 16 || code == 51 || code == 59 || code == 66;
        EXPECT_EQ(NextPlace(code) == "вне Земли", offEarth) << code;
        EXPECT_FALSE(NextPlace(code).empty()) << code;
    }
    EXPECT_EQ(NextPlace(9), "в южном Китай");
    EXPECT_EQ(NextPlace(74), "в Румынии");
    // The index is 1 for side A and 0 for side B, the reverse of alphabetical order, so swapping
    // them would exchange the sexes.
    EXPECT_EQ(SexWords[1], "мальчиком"); // side A
    EXPECT_EQ(SexWords[0], "девочкой");  // side B
    // First letter with first position and last letter with last position, so a shift in either
    // key shows.
    EXPECT_EQ(NextOccupation('A', 1), "строитель, архитектор, кладоискатель, гробовщик");
    EXPECT_EQ(NextOccupation('D', 7), "водитель транспортных средств, пилот самолета или "
                                      "космического корабля, капитан, дипломат, разведчик..");
}

// ---- The paragraphs' form --------------------------------------------------------------

using test::CodePoints;

// The letter ё lies outside the contiguous range from а to я and needs its own test, as does the
// capital Ё below.
bool IsCyrillicLower(char32_t cp) {
    return (cp >= 0x430 && cp <= 0x44F) || cp == 0x451;
}
bool IsCyrillicUpper(char32_t cp) {
    return (cp >= 0x410 && cp <= 0x42F) || cp == 0x401;
}

// Printable ASCII or the Russian alphabet: all of it has a place in Windows-1251.
void ExpectPlainRussian(std::string_view text) {
    // Works on code points, not bytes, because a Cyrillic letter takes two bytes in UTF-8. Control
    // characters fail too, so a paragraph cannot contain a line break.
    for (char32_t cp : CodePoints(text)) {
        EXPECT_TRUE((cp >= 0x20 && cp <= 0x7E) || IsCyrillicLower(cp) || IsCyrillicUpper(cp))
            << "U+" << std::hex << static_cast<uint32_t>(cp) << " in: " << text;
    }
    EXPECT_EQ(text.find("  "), std::string_view::npos) << text;
}

// The text is placed between a fixed opening and a full stop added by the writer. It must
// therefore start in lower case and end in a letter, or the sentence would gain a stray capital or
// a double mark.
TEST(NextLifeTables, CharacterParagraphsContinueTheSentence) {
    for (int position = 1; position <= 7; ++position) {
        for (int parity = 0; parity <= 1; ++parity) {
            const std::string_view text = NextCharacter(position, parity);
            SCOPED_TRACE(testing::Message() << position << ", " << parity);
            ASSERT_GT(text.size(), 2u);
            ExpectPlainRussian(text);
            // Two of the fourteen texts open with a dash, so their first letter is the third code
            // point.
            const bool dashed = parity == 1 && (position == 2 || position == 6);
            if (dashed) {
                EXPECT_EQ(text.substr(0, 2), "- ");
                EXPECT_TRUE(IsCyrillicLower(CodePoints(text)[2]));
            } else {
                EXPECT_TRUE(IsCyrillicLower(CodePoints(text)[0]));
            }
            EXPECT_TRUE(IsCyrillicLower(CodePoints(text).back())) << "ends in a word";
        }
    }
}

TEST(NextLifeTables, LifeTasksAreCompleteParagraphs) {
    for (int range = 1; range <= 3; ++range) {
        for (int column = 1; column <= 7; ++column) {
            const std::string_view text = LifeTask(range, column);
            SCOPED_TRACE(testing::Message() << range << ", " << column);
            // More than 2 bytes is what the tail checks below need: with a shorter text, size() -
            // 3 would wrap around to a huge offset.
            ASSERT_GT(text.size(), 2u);
            ExpectPlainRussian(text);
            EXPECT_TRUE(IsCyrillicUpper(CodePoints(text)[0]));
            // This one paragraph ends in a letter without a full stop; the others must end in a
            // single one.
            if (range == 1 && column == 4) {
                EXPECT_TRUE(IsCyrillicLower(CodePoints(text).back()));
            } else {
                EXPECT_EQ(text.back(), '.');
                EXPECT_NE(text.substr(text.size() - 2), "..");
            }
            const bool quoted = text.find('"') != std::string_view::npos;
            EXPECT_EQ(quoted, range == 2 && column == 2);
            if (quoted) {
                // The closing words are the exhortation in quotes.
                EXPECT_EQ(std::count(text.begin(), text.end(), '"'), 2);
                EXPECT_EQ(text.substr(text.size() - 3), "!\".");
            }
        }
    }
}

// ---- WriteNextLife ---------------------------------------------------------------------

std::vector<std::string> Lines(const PlainReportWriter& out) {
    // The texts are copied into strings, so the result stays valid after the writer is gone.
    std::vector<std::string> lines;
    for (size_t i = 0; i < out.size(); ++i) {
        lines.emplace_back(out.Text(i));
    }
    return lines;
}

std::vector<std::string> NextLifeLines(const BirthDate& date) {
    PlainReportWriter out;
    WriteNextLife(&out, date);
    return Lines(out);
}

// The four int fields are lookup keys, not expected texts. Birth and Occupation are the literal
// wording, without the full stop that closes the sentence.
struct WorkedExample {
    const char* Name;
    BirthDate Date;
    int TaskRange, TaskColumn;
    std::string_view Birth; // after "Вы родитесь "
    std::string_view Occupation;
    int CharacterPosition, CharacterParity;
};

class WorkedExamples : public testing::TestWithParam<WorkedExample> {};

// The task and character lines are built with the same lookups the tables offer, so this checks
// which entry is chosen; the wording of those entries is checked by the paragraph tests above.
TEST_P(WorkedExamples, SixLines) {
    const WorkedExample& c = GetParam();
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
// The text ends in two dots, and the sentence's own full stop makes the printed line end in three.
constexpr std::string_view May1975Work =
    "связанны с земледелием, или официант, продавец, портной, часовщик..";
constexpr std::string_view Dec1990Birth = "девочкой в 3756 году в Польше";
constexpr std::string_view Dec1990Work =
    "врач, сыященник, возможно занятие, связанное с благотворительностью";
constexpr std::string_view Jan1890Birth = "мальчиком в 3501 году в южной Австралии";
constexpr std::string_view Jan1890Work =
    "мелкий предприниматель, комивояжер, импресарио, возможно, моряк..";

// The position is also the row of the week grid. 15.05.1975 is in row 3, which starts in column 5:
// 4 + 14 = 18 cells in gives week 3, column 5, and the next two days give columns 6 and 7.
// 31.01.1890 is in row 5, starting in column 4: 33 cells in gives column 6. The task range is 1
// for day 3, 2 for days 15 to 17 and 3 for day 31. The character parity is that of the code: 0 for
// 30, 1 for 55 and 43.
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

// Covers 110 years of 12 times 31 days, 40920 dates. Fatal assertions stop at the first bad date
// instead of reporting thousands.
TEST(WriteNextLife, EveryDayOfEveryMonthGivesSixLines) {
    PlainReportWriter out;
    for (uint16_t year = 1890; year <= 1999; ++year) {
        for (uint16_t month = 1; month <= 12; ++month) {
            // Days 29..31 of every month too: the tables know no month lengths.
            for (uint16_t day = 1; day <= 31; ++day) {
                // One writer serves all dates, so it must be emptied each time or the line count
                // would grow by six.
                out.Clear();
                WriteNextLife(&out, BirthDate{day, month, year});
                ASSERT_EQ(out.size(), 6u) << day << '.' << month << '.' << year;
                ASSERT_EQ(out.Text(0), "  В этой жизни... ");
                // The line starts with an indent of four spaces, so more than 4 means that a task
                // follows it.
                ASSERT_GT(out.Text(1).size(), 4u) << day << '.' << month << '.' << year;
                ASSERT_EQ(out.Text(2), " \r  В следующей жизни... ");
                ASSERT_TRUE(out.Text(3).starts_with("Вы родитесь ")) << out.Text(3);
                ASSERT_TRUE(out.Text(5).ends_with(".")) << out.Text(5);
                for (size_t i = 0; i < 6; ++i) {
                    ASSERT_EQ(out.Kind(i), LineKind::Plain);
                }
            }
        }
    }
}

// One year too early, two too late, then day and month just below and just above their ranges in
// an accepted year. Nothing may be written, not even the first heading line.
TEST(WriteNextLife, WritesNothingOutsideItsRange) {
    const BirthDate cases[] = {
        {31, 12, 1889}, {1, 1, 2000},  {15, 5, 9999},  {0, 5, 1975},
        {32, 5, 1975},  {15, 0, 1975}, {15, 13, 1975},
    };
    for (const BirthDate& date : cases) {
        EXPECT_TRUE(NextLifeLines(date).empty())
            << date.Day << '.' << date.Month << '.' << date.Year;
    }
    WriteNextLife(nullptr, BirthDate{15, 5, 1975}); // must simply return
}

// ---- The section block -----------------------------------------------------------------

TEST(WriteNextLifeSection, AbsentFrom2000On) {
    // The blank lines and the heading must be absent as well, not just the six text lines.
    for (uint16_t year : {2000, 2001, 9999}) {
        PlainReportWriter out;
        WriteNextLifeSection(out, BirthDate{15, 5, year});
        EXPECT_EQ(out.size(), 0u) << year;
    }
}

TEST(WriteNextLifeSection, HeadingThenTheSixLines) {
    // 30.02 is no calendar date, but the section is as complete as for any other.
    for (const BirthDate& date :
         {BirthDate{31, 12, 1999}, BirthDate{30, 2, 1990}, BirthDate{31, 4, 1975}}) {
        // A fresh writer for each date keeps the indexes below counted from the section's own
        // first line.
        PlainReportWriter out;
        WriteNextLifeSection(out, date);
        ASSERT_EQ(out.size(), 9u) << date.Day << '.' << date.Month << '.' << date.Year;
        EXPECT_EQ(out.Text(0), "");
        EXPECT_EQ(out.Kind(0), LineKind::Plain);
        EXPECT_EQ(out.Text(1), " -----------  Кем Вы будете в следующей жизни?  ----------");
        EXPECT_EQ(out.Kind(1), LineKind::Heading);
        EXPECT_EQ(out.Text(2), "");
        EXPECT_EQ(out.Kind(2), LineKind::Plain);
        const std::vector<std::string> all = Lines(out);
        // The three opening lines are skipped and the rest must equal what WriteNextLife writes by
        // itself for the same date.
        EXPECT_EQ(std::vector<std::string>(all.begin() + 3, all.end()), NextLifeLines(date));
    }
}

} // namespace
} // namespace vorselin
