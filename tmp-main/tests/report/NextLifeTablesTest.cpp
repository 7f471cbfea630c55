// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/NextLifeLookups.h"

#include "report/NextLifeTables.h"

#include "Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace vorselin {
namespace {

// ---- Tables ---------------------------------------------------------------------------

TEST(NextLifeTables, YearLetters) {
    // The four years pin single entries, among them both ends of the range. Outside it the answer
    // is '\0', tested one year before the first and one year after the last.
    EXPECT_EQ(YearLetter(1890), 'X');
    EXPECT_EQ(YearLetter(1900), 'Z');
    EXPECT_EQ(YearLetter(1928), 'M');
    EXPECT_EQ(YearLetter(1999), 'W');
    EXPECT_EQ(YearLetter(1889), '\0');
    EXPECT_EQ(YearLetter(2000), '\0');
    for (int year = FirstNextLifeYear; year <= LastNextLifeYear; ++year) {
        // These 14 letters are the same ones the month rows are searched for below, so a letter
        // outside them would have no place in any row.
        EXPECT_TRUE(YearLetter(year) >= 'M' && YearLetter(year) <= 'Z') << year;
    }
}

// For each month the rows A and B split the letters M to Z between them. A letter in both would
// make its side ambiguous, and a letter in neither could not be found. Counting over the whole row
// also catches a letter that stands twice on one side.
TEST(NextLifeTables, MonthRowsTogetherHoldEachLetterOnce) {
    for (size_t m = 0; m < 12; ++m) {
        for (char letter = 'M'; letter <= 'Z'; ++letter) {
            const auto inA = std::count(MonthRowsA[m].begin(), MonthRowsA[m].end(), letter);
            const auto inB = std::count(MonthRowsB[m].begin(), MonthRowsB[m].end(), letter);
            EXPECT_EQ(inA + inB, 1) << "month " << m + 1 << " letter " << letter;
        }
        EXPECT_TRUE(MonthLettersA[m] >= 'A' && MonthLettersA[m] <= 'D') << m + 1;
        EXPECT_TRUE(MonthLettersB[m] >= 'A' && MonthLettersB[m] <= 'D') << m + 1;
    }
    // The counts above don't see the order within a row, so two positions are pinned here.
    // Positions are counted from 1 and indexes from 0: position 4 is index 3.
    EXPECT_EQ(MonthRowsA[0][3], 'Z'); // January, position 4
    EXPECT_EQ(MonthRowsB[0][6], 'N'); // January, position 7
}

// Both numbers count from 1, which leaves 0 free for "absent" and -1 for "there twice".
struct Cell {
    int Week;   // 1..6
    int Column; // 1..7
};

// Week and column of day in grid row 1..7; {0, 0} when absent, {-1, -1} when there twice.
Cell FindDay(int row, int day) {
    Cell found{0, 0};
    const WeekRow& weeks = WeekGrid[static_cast<size_t>(row - 1)];
    for (size_t w = 0; w < weeks.size(); ++w) {
        for (size_t c = 0; c < 7; ++c) {
            if (weeks[w].Days[c] == day) {
                // The first hit stores the place, and a second one replaces it with -1. A further
                // hit leaves -1 as it is, since Week is no longer 0.
                found = found.Week == 0 ? Cell{static_cast<int>(w) + 1, static_cast<int>(c) + 1}
                                        : Cell{-1, -1};
            }
        }
    }
    return found;
}

TEST(NextLifeTables, WeekGridHoldsEveryDayOnceInEveryRow) {
    for (int row = 1; row <= 7; ++row) {
        int filled = 0;
        for (const WeekRecord& week : WeekGrid[static_cast<size_t>(row - 1)]) {
            // A 0 marks an empty cell, so a week's filled cells are 7 less its zeros.
            filled += static_cast<int>(7 - std::count(week.Days.begin(), week.Days.end(), 0));
        }
        // The two checks need each other: 31 filled cells, with each day from 1 to 31 found once,
        // leave no room for a stray number.
        EXPECT_EQ(filled, 31) << "row " << row;
        for (int day = 1; day <= 31; ++day) {
            // Greater than 0 rejects both the absent day (0) and the doubled one (-1).
            EXPECT_GT(FindDay(row, day).Week, 0) << "row " << row << " day " << day;
        }
    }
    // Each row's start column, seen as the first day of its second week.
    constexpr std::array<int, 7> secondWeekStarts = {3, 8, 4, 7, 5, 6, 2};
    // A second week that starts with day n leaves n-1 days to the first week. Row 1 has n = 3, so
    // days 1 and 2 close its first week in columns 6 and 7; row 2 has n = 8, a full first week.
    for (int row = 1; row <= 7; ++row) {
        const Cell c = FindDay(row, secondWeekStarts[static_cast<size_t>(row - 1)]);
        EXPECT_EQ(c.Week, 2) << "row " << row;
        EXPECT_EQ(c.Column, 1) << "row " << row;
    }
    // Row 3's second week starts with 4, so its third starts with 11, and 16 falls in column 6.
    EXPECT_EQ(FindDay(3, 16).Week, 3);
    EXPECT_EQ(FindDay(3, 16).Column, 6);
    EXPECT_EQ(FindDay(3, 17).Week, 3);
    EXPECT_EQ(FindDay(3, 17).Column, 7);
    // Row 1's weeks start with 3, 10, 17, 24 and 31, so the last day stands alone in a sixth week,
    // with six empty cells after it.
    EXPECT_EQ(FindDay(1, 31).Week, 6);
    EXPECT_EQ(FindDay(1, 31).Column, 1);
    const auto& lastWeekRow1 = WeekGrid[0][5].Days;
    EXPECT_EQ(std::count(lastWeekRow1.begin(), lastWeekRow1.end(), 0), 6);
}

TEST(NextLifeTables, WeekCodes) {
    // 75 entries let the codes 1 to 74 serve as indexes directly; entry 0 stays unused.
    std::array<int, 75> uses{};
    for (size_t row = 0; row < 7; ++row) {
        for (size_t w = 0; w < 6; ++w) {
            const WeekRecord& week = WeekGrid[row][w];
            // Rows whose days fit in five weeks have an empty sixth. Such a week must carry 0 for
            // both codes, and is skipped so that its zeros don't reach the range check below.
            const bool empty = std::count(week.Days.begin(), week.Days.end(), 0) == 7;
            if (empty) {
                EXPECT_EQ(week.CodeA, 0) << "row " << row + 1 << " week " << w + 1;
                EXPECT_EQ(week.CodeB, 0) << "row " << row + 1 << " week " << w + 1;
                continue;
            }
            // The range is asserted before the codes are used as indexes, because operator[] of
            // std::array does not check them.
            ASSERT_TRUE(week.CodeA >= 1 && week.CodeA <= 74) << row + 1 << '/' << w + 1;
            ASSERT_TRUE(week.CodeB >= 1 && week.CodeB <= 74) << row + 1 << '/' << w + 1;
            ++uses[week.CodeA];
            ++uses[week.CodeB];
        }
    }
    // The book's codes: 16 stands twice and 15 nowhere, every other code once.
    EXPECT_EQ(WeekGrid[3][0].CodeB, 16);
    EXPECT_EQ(WeekGrid[4][3].CodeA, 16);
    // The totals agree: five rows of five weeks and two of six make 37 weeks, and two codes each
    // make 74 uses. That is 72 codes used once and one used twice.
    for (int code = 1; code <= 74; ++code) {
        EXPECT_EQ(uses[static_cast<size_t>(code)], code == 16   ? 2
                                                   : code == 15 ? 0
                                                                : 1)
            << "code " << code;
    }
}

TEST(NextLifeTables, NextBirthYears) {
    EXPECT_EQ(NextBirthYear(1, 'M'), 2069);
    EXPECT_EQ(NextBirthYear(12, 'Z'), 3756);
    // Month 0 and the letter just before 'M' lie outside the table and give 0, which can't be
    // mistaken for a year since the entries below start at 2028 or later.
    EXPECT_EQ(NextBirthYear(0, 'M'), 0);
    EXPECT_EQ(NextBirthYear(1, 'L'), 0);
    for (const auto& month : NextBirthYears) {
        for (uint16_t year : month) {
            // The lower bound also catches an entry left at 0, as a row with too few initializers
            // would have.
            EXPECT_TRUE(year >= 2028 && year <= 4294) << year;
        }
    }
}

TEST(NextLifeTables, PlacesWordsAndOccupations) {
    for (int code = 1; code <= 74; ++code) {
        const bool offEarth = code == 16 || code == 51 || code == 59 || code == 66;
        // Comparing two truth values checks both directions: these four codes must have this text,
        // and no other code may have it.
        EXPECT_EQ(NextPlace(code) == "вне Земли", offEarth) << code;
        EXPECT_FALSE(NextPlace(code).empty()) << code;
    }
    EXPECT_EQ(NextPlace(9), "в южном Китай");
    EXPECT_EQ(NextPlace(74), "в Румынии");
    // The words are indexed by side, 1 for A and 0 for B, so swapping the two entries would
    // reverse the answer for everyone.
    EXPECT_EQ(SexWords[1], "мальчиком"); // side A
    EXPECT_EQ(SexWords[0], "девочкой");  // side B
    EXPECT_EQ(NextOccupation('A', 1), "строитель, архитектор, кладоискатель, гробовщик");
    EXPECT_EQ(NextOccupation('D', 7), "водитель транспортных средств, пилот самолета или "
                                      "космического корабля, капитан, дипломат, разведчик..");
}

// ---- The paragraphs' form --------------------------------------------------------------

using test::CodePoints;

// The letters from а to я are contiguous in Unicode, but ё stands apart at U+0451 and needs its
// own test. The same holds for Ё at U+0401 in the upper-case check.
bool IsCyrillicLower(char32_t cp) {
    return (cp >= 0x430 && cp <= 0x44F) || cp == 0x451;
}
bool IsCyrillicUpper(char32_t cp) {
    return (cp >= 0x410 && cp <= 0x42F) || cp == 0x401;
}

// Printable ASCII or the Russian alphabet: all of it has a place in Windows-1251.
void ExpectPlainRussian(std::string_view text) {
    // Goes by code points, not bytes, since a Cyrillic letter takes two bytes in UTF-8. The ASCII
    // bounds also shut out tabs and line breaks.
    for (char32_t cp : CodePoints(text)) {
        EXPECT_TRUE((cp >= 0x20 && cp <= 0x7E) || IsCyrillicLower(cp) || IsCyrillicUpper(cp))
            << "U+" << std::hex << static_cast<uint32_t>(cp) << " in: " << text;
    }
    EXPECT_EQ(text.find("  "), std::string_view::npos) << text;
}

// These texts are the tail of a sentence begun elsewhere, so they start with a small letter and
// end in a letter, without a full stop.
TEST(NextLifeTables, CharacterParagraphsContinueTheSentence) {
    for (int position = 1; position <= 7; ++position) {
        for (int parity = 0; parity <= 1; ++parity) {
            const std::string_view text = NextCharacter(position, parity);
            SCOPED_TRACE(testing::Message() << position << ", " << parity);
            ASSERT_GT(text.size(), 2u);
            ExpectPlainRussian(text);
            // Two of the fourteen texts, positions 2 and 6 with parity 1, join the sentence with a
            // dash; their first letter is then the third code point, after "- ".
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
            // More than two bytes are needed for the looks at the last two and last three
            // characters below; substr throws when its start lies past the end, as size() - 3
            // would wrap round to.
            ASSERT_GT(text.size(), 2u);
            ExpectPlainRussian(text);
            EXPECT_TRUE(IsCyrillicUpper(CodePoints(text)[0]));
            // The one text that ends in a letter instead of a full stop. Giving it a full stop
            // would fail here, so the table and this case must change together.
            if (range == 1 && column == 4) {
                EXPECT_TRUE(IsCyrillicLower(CodePoints(text).back()));
            } else {
                EXPECT_EQ(text.back(), '.');
                EXPECT_NE(text.substr(text.size() - 2), "..");
            }
            const bool quoted = text.find('"') != std::string_view::npos;
            // Again both directions: this paragraph must contain a quotation mark and the others
            // must not.
            EXPECT_EQ(quoted, range == 2 && column == 2);
            if (quoted) {
                // The closing words are the exhortation in quotes.
                EXPECT_EQ(std::count(text.begin(), text.end(), '"'), 2);
                // The full stop comes after the closing quotation mark, which also satisfies the
                // check for a final '.' above.
                EXPECT_EQ(text.substr(text.size() - 3), "!\".");
            }
        }
    }
}

} // namespace
} // namespace vorselin
