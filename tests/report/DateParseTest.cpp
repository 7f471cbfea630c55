// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DateParse.h"
#include "report/PlainDate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorselin {
namespace {

// Checks the reading of birth dates from text, with ParseBirthDateText as the reference. A table
// fixes what that parse accepts and which numbers it reads. The later tests compare the other
// readers with it: the check that gives a date or a refusal, the filter fed in parts, and the
// short parse of DD.MM.YYYY. They therefore rely on the table: a change to the parse shows there
// first, and the comparisons then tell whether the other readers followed.
struct ParseCase {
    const char* name;
    std::string text;
    bool accepted;
    int day, month, year; // checked when accepted
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, AcceptsOrRejects) {
    const ParseCase& c = GetParam();
    const DateParseResult r = ParseBirthDateText(c.text);
    EXPECT_EQ(r.Accepted, c.accepted) << '"' << c.text << '"';
    // A refused text can still leave numbers in the result, as "5..1990" leaves day 5, so the
    // table compares the fields only after acceptance.
    if (c.accepted) {
        EXPECT_EQ(r.Day, c.day);
        EXPECT_EQ(r.Month, c.month);
        EXPECT_EQ(r.Year, c.year);
    }
}

// Surplus digits are dropped, not refused: "123.05.1990" reads as 12, 5, 1990 and "12.03.19801" as
// year 1980. The same cut refuses "1.1.01990", whose year becomes 0199. The day is held to 1 to 31
// whatever the month, so 31.02.1990 passes. NulBytes gives its length, 9, because a string built
// from the bare literal would end at the NUL. In EmojiAndControls the literal is split after \x7F,
// as the hex escape would otherwise take in the digit 2.
INSTANTIATE_TEST_SUITE_P(
    DialogSyntax, ParseTable,
    ::testing::Values(ParseCase{"Plain", "01.01.1998", true, 1, 1, 1998},
                      ParseCase{"Hyphens", "1-2-1990", true, 1, 2, 1990},
                      ParseCase{"TwoDigitYear", "5/6/75", false, 0, 0, 0},
                      ParseCase{"Blanks", " 12 . 03 . 1980", true, 12, 3, 1980},
                      ParseCase{"Letters", "abc", false, 0, 0, 0},
                      ParseCase{"Empty", "", false, 0, 0, 0},
                      ParseCase{"DayBeyondMonth", "31.02.1990", true, 31, 2, 1990},
                      ParseCase{"FirstYear", "1.1.1890", true, 1, 1, 1890},
                      ParseCase{"YearBeforeFirst", "1.1.1889", false, 0, 0, 0},
                      ParseCase{"DayZero", "00.01.1990", false, 0, 0, 0},
                      ParseCase{"DayAbove31", "32.1.1990", false, 0, 0, 0},
                      ParseCase{"MonthAbove12", "1.13.1990", false, 0, 0, 0},
                      ParseCase{"MonthZero", "1.0.1990", false, 0, 0, 0},
                      ParseCase{"ThirdDayDigitDropped", "123.05.1990", true, 12, 5, 1990},
                      ParseCase{"NoSeparators", "01011998", false, 0, 0, 0},
                      ParseCase{"FifthYearDigitIgnored", "12.03.19801", true, 12, 3, 1980},
                      ParseCase{"CyrillicAndStopAfter", "12.03.1980\xD0\x96.", true, 12, 3, 1980},
                      ParseCase{"IsoOrder", "2000-01-15", false, 0, 0, 0},
                      ParseCase{"Colons", "29:02:2000", true, 29, 2, 2000},
                      ParseCase{"LastYear", "9.9.9999", true, 9, 9, 9999},
                      ParseCase{"CommasSemicolons", "7,8;2001", true, 7, 8, 2001},
                      ParseCase{"ThreeDigitYear", "1.1.999", false, 0, 0, 0},
                      ParseCase{"YearWithLeadingZero", "1.1.01990", false, 0, 0, 0},
                      ParseCase{"EmojiAndControls",
                                "\xF0\x9F\x98\x80\t1\x01.\x7F"
                                "2.2020\n",
                                true, 1, 2, 2020},
                      ParseCase{"PlusSignIgnored", "+1.+2.+1990", true, 1, 2, 1990},
                      ParseCase{"NulBytes", std::string("1\0.2.1990", 9), true, 1, 2, 1990}),
    [](const auto& info) { return std::string(info.param.name); });

// The first number out of range as it was read, day before month before year; a text without
// a day, a month and a four-digit year is told the form.
TEST(DateRefusal, NamesTheFirstNumberOutOfRangeElseTheForm) {
    const std::string form(ExpectedDateForm);
    // "32.13.1889" is wrong three times and only its day is named. Numbers are quoted as read,
    // leading zeros included: "00", "0199". "..1990" has no day digits at all, so it gets the form
    // and not a range. An empty reason stands for an accepted date.
    const std::pair<std::string, std::string> cases[] = {
        {"31.13.1990", "месяц 13 вне диапазона от 1 до 12"},
        {"1.0.1990", "месяц 0 вне диапазона от 1 до 12"},
        {"00.01.1990", "день 00 вне диапазона от 1 до 31"},
        {"32.13.1889", "день 32 вне диапазона от 1 до 31"},
        {" 3 / 4 / 1066 ", "год 1066 вне диапазона от 1890 до 9999"},
        {"1.1.01990", "год 0199 вне диапазона от 1890 до 9999"},
        {"1.1.1889", "год 1889 вне диапазона от 1890 до 9999"},
        {"5/6/75", form},
        {"1.1.999", form},
        {"2000-01-15", form},
        {"01011998", form},
        {"..1990", form},
        {"abc", form},
        {"", form},
        {"31.02.1990", ""},
    };
    for (const auto& [text, why] : cases) {
        EXPECT_EQ(DateRefusal(text), why) << text;
        // The one read gives either the date the parse gives or the refusal, never both.
        const BirthDateCheck check = CheckBirthDateText(text);
        const DateParseResult parsed = ParseBirthDateText(text);
        // Refused texts must give nullopt here, even when the parse has left some numbers in its
        // fields.
        EXPECT_EQ(check.Date, parsed.Accepted ? std::optional(parsed.Date()) : std::nullopt);
        EXPECT_EQ(check.Refusal, why) << text;
    }
    // The message has two wordings: a number out of range makes the date wrong and is followed by
    // the reason, while a text without the three numbers is not recognized and is followed by the
    // form.
    EXPECT_EQ(RejectedDateMessage("31.13.1990"),
              "неверная дата: «31.13.1990» — месяц 13 вне диапазона от 1 до 12");
    EXPECT_EQ(RejectedDateMessage("5/6/75"), "дата не распознана: «5/6/75» — " + form);
}

TEST(DateParse, MegabyteOfDigitsAndSeparators) {
    std::string text;
    // Each pass adds 15 characters, so the text ends just past 1048576. The first ten already make
    // a whole date, and the megabyte after them must not change it.
    while (text.size() < (1u << 20)) {
        text += "12.03.1980-/:;,";
    }
    const DateParseResult r = ParseBirthDateText(text);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.Day, 12);
    EXPECT_EQ(r.Year, 1980);

    // Neither text can give a date: the stops hold no digits, and the sevens hold no separator to
    // end the day.
    const std::string stops(1u << 20, '.');
    EXPECT_FALSE(ParseBirthDateText(stops).Accepted);
    const std::string digits(1u << 20, '7');
    EXPECT_FALSE(ParseBirthDateText(digits).Accepted);
    // Noise before the date is skipped however long it is.
    EXPECT_TRUE(ParseBirthDateText(std::string(1u << 20, 'x') + "1.1.1890").Accepted);
}

// Fed in parts cut anywhere, a byte at a time included, the filter gives the whole text's
// parse, keeps ten characters at most, and what it keeps parses the same again.
TEST(BirthDateTextFilter, PartsGiveTheWholeTextsParse) {
    // Compares the numbers of refused texts too, so the filter must also stop at the same group as
    // the parse.
    const auto same = [](const DateParseResult& a, const DateParseResult& b) {
        return a.Accepted == b.Accepted && a.Day == b.Day && a.Month == b.Month && a.Year == b.Year;
    };
    // Both accepted and refused texts are needed here. The last one has runs of 300 digits, far
    // more than the filter may keep, and most of its cuts fall inside a run.
    std::vector<std::string> texts = {"123.456.19901",
                                      "1.2.1990.5",
                                      "5..1990",
                                      "..",
                                      "x1y2z3",
                                      "12.03.1980-/:;,7",
                                      std::string(300, '7') + ".0" + std::string(300, '1') +
                                          ".2020"};
    for (const char* text : {"01.01.1998", "1-2-1990", " 12 . 03 . 1980", "123.05.1990",
                             "12.03.19801", "12.03.1980\xD0\x96.", "+1.+2.+1990", "1.1.01990"}) {
        texts.emplace_back(text);
    }
    for (const std::string& text : texts) {
        const DateParseResult whole = ParseBirthDateText(text);
        // The cut runs from 0 to the full size, so the first or the second part may be empty. In
        // the text with \xD0\x96 one cut also splits a UTF-8 character.
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            BirthDateTextFilter filter;
            // Add returns false when no further text can matter; the second part is then left out,
            // as a caller that stops reading early would do.
            if (filter.Add(std::string_view(text).substr(0, cut))) {
                filter.Add(std::string_view(text).substr(cut));
            }
            EXPECT_TRUE(same(filter.Parse(), whole)) << text << " cut at " << cut;
            EXPECT_TRUE(same(ParseBirthDateText(filter.Kept()), whole)) << text;
            // Ten is the length of DD.MM.YYYY, the longest form worth keeping.
            EXPECT_LE(filter.Kept().size(), 10u);
        }
        BirthDateTextFilter bytes;
        // Here the result of Add is ignored, so calls made after the date is complete must change
        // nothing: "12.03.1980-/:;,7" sends six more bytes after its year.
        for (const char c : text) {
            bytes.Add(std::string_view(&c, 1));
        }
        EXPECT_TRUE(same(bytes.Parse(), whole)) << text;
    }
    // Once the year's characters are read the rest cannot matter.
    BirthDateTextFilter filter;
    // The year is still open after "29.12.", so the filter asks for more; the next part completes
    // it and the answer turns to false.
    EXPECT_TRUE(filter.Add("29.12."));
    EXPECT_FALSE(filter.Add("1975 and the rest"));
    EXPECT_EQ(filter.Kept(), "29.12.1975");
}

TEST(DateParse, FailedConversionStopsAtTheFirstBadGroup) {
    const DateParseResult r = ParseBirthDateText("5..1990");
    EXPECT_FALSE(r.Accepted);
    // The day was read before the empty month group ended the parse, so it stays 5 while the month
    // stays 0.
    EXPECT_EQ(r.Day, 5);
    EXPECT_EQ(r.Month, 0);
}

// The short way of the batch gives what the dialog's parse gives: for the text of every
// accepted date, and for every DD.MM.YYYY with any two-digit day and month around the edges of
// the year range; other forms are left to the parse.
TEST(ParsePlainDate, AgreesWithTheDialogsParse) {
    // A failed ASSERT returns from the lambda only, so the loops go on to the next date. The first
    // one also guards the second: full.Date() is compared only when both readers accepted the
    // text.
    const auto expectSame = [](const std::string& text) {
        const DateParseResult full = ParseBirthDateText(text);
        const std::optional<BirthDate> plain = ParsePlainDate(text);
        ASSERT_EQ(plain.has_value(), full.Accepted) << text;
        if (plain) {
            ASSERT_EQ(*plain, full.Date()) << text;
        }
    };
    // Ten characters of DD.MM.YYYY and the terminating NUL; the loops below stay within two digits
    // for day and month and four for the year.
    char text[11];
    // All 8110 years with 12 months of 31 days make 3016920 texts, among them days the month
    // lacks, such as 31.02, which both readers must accept.
    for (int year = 1890; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
                expectSame(text);
            }
        }
    }
    // Here day and month run from 00 to 99, mostly out of range, for nine years: 90000 texts.
    // Years are padded to four digits, so 999 is written 0999 and must be refused by both.
    for (const int year : {0, 1, 999, 1000, 1889, 1890, 1999, 2000, 9999}) {
        for (int month = 0; month <= 99; ++month) {
            for (int day = 0; day <= 99; ++day) {
                std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
                expectSame(text);
            }
        }
    }
    // An empty result does not mean a bad date: the full parse accepts "1.1.1990" and
    // "01-01-1990", which have another form. A caller must pass such texts on to it before
    // refusing them.
    for (const char* other : {"1.1.1990", " 01.01.1990", "01.01.1990 ", "01-01-1990", "01.01.19901",
                              "01.01.199", "0a.01.1990", "01.01.19 0"}) {
        EXPECT_FALSE(ParsePlainDate(other).has_value()) << other;
    }
}

} // namespace
} // namespace vorselin
