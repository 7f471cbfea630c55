// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DateText.h"

#include <gtest/gtest.h>

namespace vorselin {
namespace {

// The plan days run 30 days past today, so a today late in 9999 reaches a fifth year digit.
TEST(DateText, RussianDateKeepsEveryDigit) {
    const struct {
        CalendarDate date;
        const char* text;
    } cases[] = {
        {MakeDate(2024, 3, 15), "15.03.2024"},
        {MakeDate(1890, 1, 1), "01.01.1890"},
        {MakeDate(999, 12, 31), "31.12.0999"},
        {MakeDate(1, 2, 3), "03.02.0001"},
        {MakeDate(10000, 1, 30), "30.01.10000"},
        {AddDays(MakeDate(9999, 12, 31), 30), "30.01.10000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateRussian(c.date), c.text);
    }
}

TEST(DateText, RecordOfABirthDate) {
    EXPECT_EQ(DateRecord({1, 1, 1890}), "01.01.1890");
    EXPECT_EQ(DateRecord({31, 12, 9999}), "31.12.9999");
    EXPECT_EQ(DateRecord({30, 2, 1990}), "30.02.1990");
    char buffer[12] = "..........!";
    EXPECT_EQ(PutDateRecord(buffer, 9, 9, 1999), buffer + 10);
    EXPECT_STREQ(buffer, "09.09.1999!");
}

} // namespace
} // namespace vorselin
