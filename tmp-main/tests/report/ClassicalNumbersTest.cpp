// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/ClassicalNumbers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vorselin {
namespace {

struct ClassicalCase {
    const char* Name;
    BirthDate Date;
    int32_t First, Second, Third, Fourth;
    std::array<int32_t, 10> Counts; // entry 0 is never counted
    // Цель, Семья, Привычки, Самооценка, Быт, Талант, Духовность, Темперамент; only where
    // worked by hand.
    std::array<int32_t, 8> Lines{-99};
};

const ClassicalCase Cases[] = {
    {"d29_12_1975",
     {29, 12, 1975},
     36,
     9,
     32,
     5,
     {0, 2, 3, 2, 0, 2, 1, 1, 0, 3},
     {3, 5, 6, 7, 3, 4, 7, 5}},
    // A negative third: shown with its sign, its digit counted as that of 3.
    {"d08_02_2001",
     {8, 2, 2001},
     13,
     4,
     -3,
     3,
     {0, 2, 2, 3, 1, 0, 0, 0, 1, 0},
     {3, 3, 3, 7, 1, 1, 2, 3}},
    // The day 10 leads with 1; the zeros of the date count nowhere.
    {"d10_10_2010",
     {10, 10, 2010},
     5,
     5,
     3,
     3,
     {0, 3, 1, 2, 0, 2, 0, 0, 0, 0},
     {3, 3, 2, 6, 2, 0, 5, 4}},
    // The second is one step only: 29 -> 11, not 2.
    {"d01_01_1998", {1, 1, 1998}, 29, 11, 27, 9, {0, 5, 2, 0, 0, 0, 0, 1, 1, 4}},
    {"d09_09_1999", {9, 9, 1999}, 46, 10, 28, 10, {0, 3, 1, 0, 1, 0, 1, 0, 1, 5}},
    // The lowest third that occurs.
    {"d09_01_2000", {9, 1, 2000}, 12, 3, -6, 6, {0, 2, 2, 1, 0, 0, 2, 0, 0, 1}},
    // A third of 0: neither it nor the fourth adds a digit.
    {"d09_07_2000", {9, 7, 2000}, 18, 9, 0, 0, {0, 1, 1, 0, 0, 0, 0, 1, 1, 2}},
    // A fourth of two digits: one step again, 19 -> 10.
    {"d11_01_1890", {11, 1, 1890}, 21, 3, 19, 10, {0, 7, 1, 1, 0, 0, 0, 0, 1, 2}},
};

class ClassicalExample : public testing::TestWithParam<ClassicalCase> {};

TEST_P(ClassicalExample, NumbersAndCounts) {
    const ClassicalCase& c = GetParam();
    const ClassicalNumbers n = ComputeClassicalNumbers(c.Date);
    EXPECT_EQ(n.FirstNumber, c.First);
    EXPECT_EQ(n.SecondNumber, c.Second);
    EXPECT_EQ(n.ThirdNumber, c.Third);
    EXPECT_EQ(n.FourthNumber, c.Fourth);
    EXPECT_EQ(n.DigitCounts, c.Counts);
    if (c.Lines[0] != -99) {
        EXPECT_EQ(n.LineSums, c.Lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, ClassicalExample, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The rules worked again on the written text of every accepted date, the way a person with
// pencil and paper would: the digits as characters, each number written out and its
// characters added up and counted.
TEST(ClassicalNumbers, MatchThePencilWorkForEveryAcceptedDate) {
    const auto digitSum = [](const std::string& s) {
        int32_t sum = 0;
        for (const char ch : s) {
            sum += ch - '0';
        }
        return sum;
    };
    long failures = 0;
    std::string first;
    char written[16];
    for (uint16_t year = 1890; year <= 9999; ++year) {
        for (uint16_t month = 1; month <= 12; ++month) {
            for (uint16_t day = 1; day <= 31; ++day) {
                std::snprintf(written, sizeof written, "%02u%02u%04u", unsigned{day},
                              unsigned{month}, unsigned{year});
                const std::string date(written);
                const int32_t a = digitSum(date);
                const int32_t b = digitSum(std::to_string(a));
                const int32_t lead = (date[0] != '0' ? date[0] : date[1]) - '0';
                const int32_t c = a - 2 * lead;
                const std::string cText = std::to_string(c < 0 ? -c : c);
                const int32_t d = digitSum(cText);
                const std::string all =
                    date + std::to_string(a) + std::to_string(b) + cText + std::to_string(d);
                std::array<int32_t, 10> counts{};
                for (const char ch : all) {
                    if (ch != '0') {
                        ++counts[static_cast<size_t>(ch - '0')];
                    }
                }
                // The grid as it is drawn, 1 4 7 in the top row, and its lines read off it:
                // the rows, the columns, the diagonal from the top left, the one from the
                // bottom left.
                int32_t grid[3][3];
                for (int cell = 0; cell < 9; ++cell) {
                    grid[cell % 3][cell / 3] = counts[static_cast<size_t>(cell + 1)];
                }
                std::array<int32_t, 8> lines{};
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) {
                        lines[static_cast<size_t>(i)] += grid[i][j];
                        lines[static_cast<size_t>(3 + i)] += grid[j][i];
                    }
                    lines[6] += grid[i][i];
                    lines[7] += grid[2 - i][i];
                }

                const ClassicalNumbers n = ComputeClassicalNumbers({day, month, year});
                if (n.FirstNumber != a || n.SecondNumber != b || n.ThirdNumber != c ||
                    n.FourthNumber != d || n.DigitCounts != counts || n.LineSums != lines) {
                    if (failures++ == 0) {
                        first = date;
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "first failure: " << first;
}

} // namespace
} // namespace vorselin
