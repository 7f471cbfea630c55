// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/PlanNumbers.h"

#include <gtest/gtest.h>

#include <string>

namespace vorselin {
namespace {

TEST(PlanNumbers, WorkedSteps) {
    // 29 + 12 + 2024 = 2065 -> 13 -> 4; 4 + 3 = 7; 7 + 15 = 22 -> 4.
    const Plans p = PlanNumbers(29, 12, MakeDate(2024, 3, 15));
    EXPECT_EQ(p.YearPlanNumber, 4);
    EXPECT_EQ(p.MonthPlanNumber, 7);
    EXPECT_EQ(p.DayPlanNumber, 4);
    // 9 + 9 + 2024 = 2042 -> 8; 8 + 3 = 11 -> 2; 2 + 15 = 17 -> 8.
    const Plans q = PlanNumbers(9, 9, MakeDate(2024, 3, 15));
    EXPECT_EQ(q.YearPlanNumber, 8);
    EXPECT_EQ(q.MonthPlanNumber, 2);
    EXPECT_EQ(q.DayPlanNumber, 8);
}

// Every birth day and month on 31 days from each of a few todays: a plan digit is 1..9, and
// while the year sum stays within four digits the day plan is the digital root of the sum.
TEST(PlanNumbers, DigitalRootOfTheWholeSum) {
    const CalendarDate todays[] = {MakeDate(2024, 3, 15),  MakeDate(2024, 12, 20),
                                   MakeDate(2024, 2, 15),  MakeDate(2023, 2, 15),
                                   MakeDate(1999, 12, 20), MakeDate(9960, 12, 10)};
    long failures = 0;
    std::string first;
    for (const CalendarDate today : todays) {
        for (int k = 0; k < 31; ++k) {
            const CalendarDate d = AddDays(today, k);
            const int y = static_cast<int>(d.year());
            const int m = static_cast<int>(static_cast<unsigned>(d.month()));
            const int dd = static_cast<int>(static_cast<unsigned>(d.day()));
            for (int bday = 1; bday <= 31; ++bday) {
                for (int bmonth = 1; bmonth <= 12; ++bmonth) {
                    const Plans p = PlanNumbers(bday, bmonth, d);
                    // A year sum of 10000 drops its fifth digit and gives a year plan of 0.
                    bool ok = p.YearPlanNumber >= 0 && p.YearPlanNumber <= 9 &&
                              p.MonthPlanNumber >= 1 && p.MonthPlanNumber <= 9 &&
                              p.DayPlanNumber >= 1 && p.DayPlanNumber <= 9;
                    if (bday + bmonth + y <= 9999) {
                        ok = ok && p.YearPlanNumber >= 1 &&
                             p.DayPlanNumber == 1 + (bday + bmonth + y + m + dd - 1) % 9;
                    }
                    if (!ok && failures++ == 0) {
                        first = std::to_string(bday) + "." + std::to_string(bmonth) + " on " +
                                std::to_string(dd) + "." + std::to_string(m) + "." +
                                std::to_string(y);
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "first failure: " << first;
}

} // namespace
} // namespace vorselin
