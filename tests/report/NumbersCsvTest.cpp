// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/NumbersCsv.h"

#include "report/DateText.h"

#include <gtest/gtest.h>

#include <string>

namespace vorselin {
namespace {

// The CSV's line of --numbers, book's and classical, is the record's date and values under
// the header's names, for dates of every year and day: the CSV and the record's writers
// (JSON, Python, npm) say the same.
TEST(NumbersRecord, IsTheCsvLineUnderTheHeadersNames) {
    for (const bool classical : {false, true}) {
        const NumbersRecord first =
            classical ? ClassicalNumbersRecord({1, 1, 1890}) : BookNumbersRecord({1, 1, 1890});
        std::string header = "Date";
        for (const std::string_view name : first.Names) {
            header += ',';
            header += name;
        }
        EXPECT_EQ(header + '\n', classical ? ClassicalCsvHeader : NumbersCsvHeader);
        for (int year = 1890; year <= 9999; year += 7) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1 + (year + month) % 5; day <= 31; day += 5) {
                    const BirthDate date{static_cast<uint16_t>(day), static_cast<uint16_t>(month),
                                         static_cast<uint16_t>(year)};
                    const NumbersRecord r =
                        classical ? ClassicalNumbersRecord(date) : BookNumbersRecord(date);
                    std::string expected = DateRecord(date);
                    for (size_t i = 0; i < r.Names.size(); ++i) {
                        expected += ',' + std::to_string(r.Values[i]);
                    }
                    char line[NumbersCsvLineCapacity];
                    char* end = nullptr;
                    if (classical) {
                        end = AppendClassicalCsvLine(line, date, ComputeClassicalNumbers(date));
                    } else {
                        BirthNumbers numbers;
                        DigitSquare square;
                        ComputeBirthNumbers(date, numbers, square);
                        end = AppendNumbersCsvLine(line, date, numbers, square);
                    }
                    ASSERT_EQ(std::string(line, end), expected + '\n') << expected;
                }
            }
        }
    }
}

} // namespace
} // namespace vorselin
