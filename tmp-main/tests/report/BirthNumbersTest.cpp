// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/BirthNumbers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

namespace vorselin {
namespace {

// w is how many of n's low decimal digits are added up; higher ones are ignored.
struct ReduceCase {
    int32_t n;
    int w;
    int32_t expected;
};

// The sum of the low digits is itself summed until one digit is left. The width matters as much as
// the number: 2065 gives 4 at width 4 (2+0+6+5 = 13, 1+3 = 4) but 2 at width 2 (6+5 = 11, 1+1 =
// 2).
TEST(ReduceDigits, FoldsTheLowDigitsOnly) {
    constexpr std::array<ReduceCase, 16> cases{{
        {9, 2, 9},
        {9, 3, 9},
        {9, 4, 9}, // a digit stays
        {0, 2, 0},
        {0, 3, 0},
        {0, 4, 0},   // zero included
        {46, 2, 1},  // 46 -> 10 -> 1
        {29, 2, 2},  // 29 -> 11 -> 2
        {100, 2, 0}, // the hundreds digit is not added
        {100, 3, 1},
        {38, 3, 2},    // 38 -> 11 -> 2
        {2065, 4, 4},  // 2065 -> 13 -> 4
        {2065, 2, 2},  // 65 -> 11 -> 2
        {10000, 4, 0}, // a fifth digit is dropped
        {9999, 4, 9},  // 36 -> 9
        {10, 2, 1},
    }};
    for (const ReduceCase& c : cases) {
        EXPECT_EQ(ReduceDigits(c.n, c.w), c.expected)
            << "ReduceDigits(" << c.n << ", " << c.w << ")";
    }
}

// counts is indexed by the digit itself, 0 to 9, and lives is the sum of entries 1 to 9. lineSums
// adds those nine counts in threes: first 1-4-7, 2-5-8 and 3-6-9, then 1-2-3, 4-5-6 and 7-8-9.
struct NumbersCase {
    const char* name;
    BirthDate date;
    BirthNumbers numbers;
    std::array<int32_t, 10> counts;
    int32_t lives;
    std::array<int32_t, 6> lineSums;
};

class WorkedExample : public ::testing::TestWithParam<NumbersCase> {};

TEST_P(WorkedExample, AllFields) {
    const NumbersCase& c = GetParam();
    BirthNumbers n;
    DigitSquare s;
    // A previous report must leave nothing behind.
    s.DigitCounts.fill(7);
    s.LineSums.fill(7);
    s.LivesNumber = 7;
    ComputeBirthNumbers(c.date, n, s);

    EXPECT_EQ(n.FirstNumber, c.numbers.FirstNumber);
    EXPECT_EQ(n.SecondNumber, c.numbers.SecondNumber);
    EXPECT_EQ(n.DifferenceNumber, c.numbers.DifferenceNumber);
    EXPECT_EQ(n.ThirdNumber, c.numbers.ThirdNumber);
    EXPECT_EQ(n.ThirdNegative, c.numbers.ThirdNegative);
    EXPECT_EQ(n.FourthNumber, c.numbers.FourthNumber);
    // The counts take in the eight digits of the date written DDMMYYYY and the first, second,
    // difference and third numbers, each as two digits. For 29.12.1975 these are 29121975, 36, 09,
    // 27 and 05, which gives two zeros and three nines. The fourth number is not counted.
    EXPECT_EQ(s.DigitCounts, c.counts);
    EXPECT_EQ(s.LivesNumber, c.lives);
    EXPECT_EQ(s.LineSums, c.lineSums);
}

// For 29.12.1975 the date's digits add up to 36, which reduces to 9; the difference is 36 - 9 =
// 27, and the third number is 9 - 2*2 = 5, twice the day's leading digit being taken from the
// second number.
INSTANTIATE_TEST_SUITE_P(Dates, WorkedExample,
                         ::testing::Values(
                             // Third number 0: both its zeros count.
                             NumbersCase{"d01_01_1998",
                                         {1, 1, 1998},
                                         {29, 2, 27, 0, false, 0},
                                         {5, 3, 3, 0, 0, 0, 0, 1, 1, 3},
                                         11,
                                         {4, 4, 3, 6, 0, 5}},
                             NumbersCase{"d29_12_1975",
                                         {29, 12, 1975},
                                         {36, 9, 27, 5, false, 5},
                                         {2, 2, 3, 1, 0, 2, 1, 2, 0, 3},
                                         14,
                                         {4, 5, 5, 6, 3, 5}},
                             // Negative third number 17: its 1 and 7 are taken away.
                             NumbersCase{"d09_09_1999",
                                         {9, 9, 1999},
                                         {46, 1, 45, 17, true, 8},
                                         {3, 1, 0, 0, 2, 1, 1, -1, 0, 5},
                                         9,
                                         {2, 1, 6, 1, 4, 4}},
                             // Difference 0: both its digits count as zeros.
                             NumbersCase{"d01_01_2000",
                                         {1, 1, 2000},
                                         {4, 4, 0, 2, false, 2},
                                         {10, 2, 2, 0, 2, 0, 0, 0, 0, 0},
                                         6,
                                         {4, 2, 0, 4, 2, 0}},
                             // The smallest lives number.
                             NumbersCase{"d04_01_2000",
                                         {4, 1, 2000},
                                         {7, 7, 0, 1, true, 1},
                                         {8, 0, 1, 0, 1, 0, 0, 2, 0, 0},
                                         4,
                                         {3, 1, 0, 1, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// third is the size of the result without its sign; negative carries the sign, and fourth is third
// reduced to one digit.
struct ThirdCase {
    const char* name;
    BirthDate date;
    int32_t third;
    bool negative;
    int32_t fourth;
};

class LeadingDigitOfDay : public ::testing::TestWithParam<ThirdCase> {};

TEST_P(LeadingDigitOfDay, ThirdNumber) {
    const ThirdCase& c = GetParam();
    BirthNumbers n;
    DigitSquare s;
    ComputeBirthNumbers(c.date, n, s);
    EXPECT_EQ(n.ThirdNumber, c.third);
    EXPECT_EQ(n.ThirdNegative, c.negative);
    EXPECT_EQ(n.FourthNumber, c.fourth);
}

// The sums beside the rows are the second number minus twice the leading digit. For 20.06.2000 the
// digits add up to 10, so the second number is 1 and 1 - 4 = -3 is kept as 3 with the negative
// flag. A result of 0, as on Day19, is not negative.
INSTANTIATE_TEST_SUITE_P(Days, LeadingDigitOfDay,
                         ::testing::Values(
                             // Days 20 and 30 lead with their tens digit, not the units digit 0.
                             ThirdCase{"Day20", {20, 6, 2000}, 3, true, 3},          // 1 - 4
                             ThirdCase{"Day30", {30, 6, 2000}, 4, true, 4},          // 2 - 6
                             ThirdCase{"Day20Positive", {20, 5, 1980}, 3, false, 3}, // 7 - 4
                             ThirdCase{"Day19", {19, 9, 1999}, 0, false, 0},         // 2 - 2
                             // Days 1..9 lead with the day itself.
                             ThirdCase{"Day5", {5, 5, 2005}, 2, true, 2},   // 8 - 10
                             ThirdCase{"Day9", {9, 9, 1999}, 17, true, 8}), // 1 - 18
                         [](const auto& info) { return std::string(info.param.name); });

// Every date the dialog accepts: years 1890..9999, months 1..12, days 1..31.
TEST(BirthNumbersProperties, HoldForEveryAcceptedDate) {
    // Failures are tallied by hand because about three million dates run through the loop, and a
    // broken rule could otherwise print a message for each. One date can add several to the tally.
    long failures = 0;
    std::string first;
    // Only the first failure has its text built; later ones just raise the count.
    auto fail = [&](const BirthDate& d, const char* what) {
        if (failures++ == 0) {
            std::ostringstream os;
            os << d.Day << '.' << d.Month << '.' << d.Year << ": " << what;
            first = os.str();
        }
    };
    // Both results are reused from date to date without clearing, so anything ComputeBirthNumbers
    // failed to reset would pile up and break the checks on totals below.
    BirthNumbers n;
    DigitSquare s;
    for (uint16_t year = 1890; year <= 9999; ++year) {
        for (uint16_t month = 1; month <= 12; ++month) {
            for (uint16_t day = 1; day <= 31; ++day) {
                const BirthDate d{day, month, year};
                ComputeBirthNumbers(d, n, s);
                // Raw pointers keep this loop quick in unoptimised builds.
                const int32_t* const c = s.DigitCounts.data();
                const int32_t* const sums = s.LineSums.data();
                // The ends are reached by 01.01.2000 (1+1+2 = 4) and 29.09.9999 (2+9+9+36 = 56).
                if (n.FirstNumber < 4 || n.FirstNumber > 56)
                    fail(d, "FirstNumber range");
                if (n.SecondNumber < 1 || n.SecondNumber > 9)
                    fail(d, "SecondNumber range");
                if (n.DifferenceNumber != n.FirstNumber - n.SecondNumber)
                    fail(d, "DifferenceNumber is First - Second");
                // A number and its digit sum leave the same remainder when divided by 9, so the
                // difference is a multiple of 9. The largest comes from sums such as 56, which
                // reduces to 2 and leaves 54.
                if (n.DifferenceNumber % 9 != 0 || n.DifferenceNumber < 0 ||
                    n.DifferenceNumber > 54)
                    fail(d, "DifferenceNumber is 0, 9, .., 54");
                // The upper end is a second number of 1 on a day 9: 1 - 18 = -17. Positive results
                // stop at 9 - 2 = 7.
                if (n.ThirdNumber < 0 || n.ThirdNumber > 17)
                    fail(d, "ThirdNumber range");
                // The leading digit is worked out here separately, so the sign is checked against
                // the rule and not against the code under test.
                const int lead = day < 10 ? day : day / 10;
                if (n.ThirdNegative != (n.SecondNumber < 2 * lead))
                    fail(d, "ThirdNegative");
                // Twice the day is at least 10 here, more than any second number, which is at most
                // 9.
                if (day >= 5 && day <= 9 && !n.ThirdNegative)
                    fail(d, "days 5..9 are negative");
                if (n.FourthNumber < 0 || n.FourthNumber > 9)
                    fail(d, "FourthNumber range");
                int32_t lives = 0;
                for (int i = 1; i <= 9; ++i) {
                    // A negative third number takes away two digits, and both can be the same: 11
                    // lowers the count of ones by two. The count of zeros is left out of this
                    // check and of the lives sum.
                    if (c[i] < -2)
                        fail(d, "DigitCounts below -2");
                    lives += c[i];
                }
                if (s.LivesNumber != lives)
                    fail(d, "LivesNumber is the sum of counts 1..9");
                if (s.LivesNumber < 4 || s.LivesNumber > 14)
                    fail(d, "LivesNumber range");
                // Sixteen digits counted, the two of a negative third number taken away.
                if (lives + c[0] != (n.ThirdNegative ? 12 : 16))
                    fail(d, "digits counted");
                for (int i = 0; i < 6; ++i) {
                    // The two digits taken away can also fall in one line, as 1 and 7 of 17 both
                    // do in the first.
                    if (sums[i] < -2)
                        fail(d, "LineSums below -2");
                }
                // Each group of three lines covers the digits 1 to 9 once, so both must give the
                // same total: for 29.12.1975, 4+5+5 and 6+3+5 are both 14.
                if (sums[0] + sums[1] + sums[2] != lives || sums[3] + sums[4] + sums[5] != lives)
                    fail(d, "LineSums split the lives number");
            }
        }
    }
    EXPECT_EQ(failures, 0) << "first failure: " << first;
}

} // namespace
} // namespace vorselin
