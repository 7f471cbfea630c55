// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The public API's promises that the byte-for-byte comparison with vorselin-report does not
// show: what the numbers' comments say they hold, date values taken as their text is, the
// comparisons, the date writers by name, and the errors.
#include <vorselin/vorselin.h>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using namespace std::chrono;

TEST(Library, NumbersHoldWhatTheHeaderSays) {
    // DigitCounts[0] counts the zeros of the date and of the numbers written with two digits;
    // a negative third takes its digits away.
    struct Case {
        const char* Typed;
        size_t Digit;
        int32_t Count;
    };
    for (const Case& c :
         {Case{"29.12.1975", 0, 2}, Case{"10.10.2000", 0, 10}, Case{"27.01.1890", 3, -1}}) {
        const auto n = vorselin::NumbersOf(c.Typed);
        ASSERT_TRUE(n) << c.Typed;
        EXPECT_EQ(n->DigitCounts[c.Digit], c.Count) << c.Typed;
    }
    // LineSums: the rows 1-4-7, 2-5-8, 3-6-9, then the columns 1-2-3, 4-5-6, 7-8-9; the lives
    // are the rows together.
    constexpr int lines[6][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    for (int year = 1890; year <= 2030; year += 7) {
        const auto n = vorselin::NumbersOf(year_month_day{std::chrono::year{year} / 12 / 29});
        ASSERT_TRUE(n);
        for (size_t i = 0; i < 6; ++i) {
            int32_t sum = 0;
            for (const int digit : lines[i]) {
                sum += n->DigitCounts[static_cast<size_t>(digit)];
            }
            EXPECT_EQ(n->LineSums[i], sum) << year << " line " << i;
        }
        EXPECT_EQ(n->LivesNumber, n->LineSums[0] + n->LineSums[1] + n->LineSums[2]) << year;
    }
}

TEST(Library, ADateValueIsTakenAsItsText) {
    struct Case {
        year_month_day Value;
        const char* Typed;
    };
    // 30 February is taken, as the dialog takes 30.02.1990; the years end where typing ends.
    for (const Case& c :
         {Case{1975y / December / 29, "29.12.1975"}, Case{1990y / February / 30, "30.02.1990"},
          Case{1890y / January / 1, "01.01.1890"}, Case{9999y / December / 31, "31.12.9999"}}) {
        EXPECT_EQ(vorselin::NumbersOf(c.Value), vorselin::NumbersOf(c.Typed)) << c.Typed;
        EXPECT_EQ(vorselin::ClassicalNumbersOf(c.Value), vorselin::ClassicalNumbersOf(c.Typed));
        EXPECT_EQ(vorselin::Square(c.Value, true), vorselin::Square(c.Typed, true));
        EXPECT_EQ(vorselin::NumbersCsv(c.Value), vorselin::NumbersCsv(c.Typed));
        EXPECT_EQ(vorselin::Report(c.Value, 2024y / March / 15),
                  vorselin::Report(c.Typed, 2024y / March / 15));
        vorselin::ReportMaker maker(2024y / March / 15, vorselin::RussianDate);
        EXPECT_EQ(maker(c.Value), maker(c.Typed));
        EXPECT_EQ(vorselin::Report(c.Value, 2024y / March / 15, vorselin::RussianDate),
                  vorselin::Report(c.Typed, 2024y / March / 15, vorselin::RussianDate));
        EXPECT_EQ(vorselin::ReportAsParts(c.Value, 2024y / March / 15),
                  vorselin::ReportAsParts(c.Typed, 2024y / March / 15));
    }
    for (const Case& c :
         {Case{1889y / December / 31, "31.12.1889"}, Case{year{10000} / January / 1, "01.01.10000"},
          Case{1990y / month{13} / 1, "01.13.1990"}, Case{1990y / January / day{32}, "32.01.1990"},
          Case{1990y / January / day{0}, "00.01.1990"}}) {
        EXPECT_FALSE(vorselin::NumbersOf(c.Value)) << c.Typed;
        EXPECT_FALSE(vorselin::Report(c.Value, 2024y / March / 15)) << c.Typed;
        EXPECT_FALSE(vorselin::ReportAsParts(c.Value, 2024y / March / 15)) << c.Typed;
        EXPECT_EQ(vorselin::RejectedDateMessage(c.Value), vorselin::RejectedDateMessage(c.Typed));
    }
}

TEST(Library, NumbersCompareAsTheirMembers) {
    // One date however it is given is one key.
    const std::set<vorselin::Numbers> dates = {*vorselin::NumbersOf("29.12.1975"),
                                               *vorselin::NumbersOf(" 29-12-1975 "),
                                               *vorselin::NumbersOf(1975y / 12 / 29)};
    EXPECT_EQ(dates.size(), 1U);
    EXPECT_NE(vorselin::NumbersOf("29.12.1975"), vorselin::NumbersOf("30.12.1975"));
    EXPECT_LT(*vorselin::ClassicalNumbersOf("01.12.1975"),
              *vorselin::ClassicalNumbersOf("02.01.1890"));
}

TEST(Library, DateWritersByLocaleName) {
    struct Case {
        const char* Locale;
        const char* Written;
    };
    for (const Case& c : {Case{"ru_RU.UTF-8", "15.03.2024"}, Case{"de_DE", "15.03.24"},
                          Case{"en_US.UTF-8", "3/15/24"}, Case{"sv_SE", "2024-03-15"},
                          Case{"C", "15 Mar 2024"}, Case{"no-such-locale", "15 Mar 2024"}}) {
        EXPECT_EQ(vorselin::LocaleDateWriter(c.Locale)(2024y / March / 15), c.Written) << c.Locale;
    }
}

TEST(Library, TodayMustBeARealDate) {
    for (const year_month_day today :
         {2023y / February / 29, year{0} / January / 1, year{10000} / January / 1}) {
        EXPECT_THROW(vorselin::Report("29.12.1975", today), std::invalid_argument);
        EXPECT_THROW(vorselin::ReportMaker{today}, std::invalid_argument);
        EXPECT_THROW(vorselin::Report(1975y / December / 29, today, vorselin::RussianDate),
                     std::invalid_argument);
    }
    EXPECT_TRUE(vorselin::LocalToday().ok());
    static_assert(noexcept(vorselin::LocalToday())&& noexcept(vorselin::Version()));
}

} // namespace
