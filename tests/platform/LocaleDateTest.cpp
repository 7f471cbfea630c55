// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/LocaleDate.h"

#include "Windows1251Text.h"
#include "report/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

using namespace vorselin;
using namespace vorselin::platform;

TEST(LocaleDate, ConvertsBothWays) {
    for (const QDate date : {QDate(1890, 1, 1), QDate(2024, 2, 29), QDate(9999, 12, 31)}) {
        const CalendarDate core = ToCalendarDate(date);
        EXPECT_EQ(core, MakeDate(date.year(), static_cast<unsigned>(date.month()),
                                 static_cast<unsigned>(date.day())));
        EXPECT_EQ(ToQDate(core), date);
    }
    EXPECT_EQ(ToQDate(LocalToday()), QDate::currentDate());
}

struct DateCase {
    const char* Locale;
    const char* Text; // UTF-8
};

class ShortDate : public testing::TestWithParam<DateCase> {};

// Every date text goes into a Windows-1251 file unchanged: the locale's own where the code
// page holds it, else its pattern in Latin digits.
TEST_P(ShortDate, IsTheLocalesWhereTheTextFileCanHoldIt) {
    const DateCase& c = GetParam();
    const QLocale locale(QString::fromLatin1(c.Locale));
    const std::string text = ShortDateFormatter(locale)(MakeDate(2024, 3, 15));
    EXPECT_EQ(text, c.Text);
    EXPECT_EQ(text.find('?'), std::string::npos);
    const std::string saved = Utf8ToWindows1251(text);
    EXPECT_EQ(saved.find('?'), std::string::npos) << "lost in the text file: " << text;
    EXPECT_EQ(ShortDateText(locale, QDate(2024, 3, 15)), QString::fromUtf8(c.Text));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ShortDate,
    testing::Values(DateCase{"ru_RU", "15.03.2024"}, DateCase{"en_US", "3/15/24"},
                    DateCase{"de_DE", "15.03.24"}, DateCase{"uk_UA", "15.03.24"},
                    // Arabic-Indic digits and right-to-left marks
                    DateCase{"ar_EG", "15/3/2024"}, DateCase{"fa_IR", "2024/3/15"},
                    DateCase{"bn_BD", "15/3/24"}, DateCase{"my_MM", "15-03-24"}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.Locale); });

} // namespace
