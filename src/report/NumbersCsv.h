// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/BirthNumbers.h"
#include "report/ClassicalNumbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vorselin {

inline constexpr std::string_view NumbersCsvHeader =
    "Date,FirstNumber,SecondNumber,DifferenceNumber,ThirdNumber,ThirdNegative,FourthNumber,"
    "DigitCounts1,DigitCounts2,DigitCounts3,DigitCounts4,DigitCounts5,DigitCounts6,"
    "DigitCounts7,DigitCounts8,DigitCounts9,LivesNumber,"
    "LineSums0,LineSums1,LineSums2,LineSums3,LineSums4,LineSums5\n";

// Enough room for one line: the date and 22 numbers of at most 11 characters, with commas.
inline constexpr size_t NumbersCsvLineCapacity = 10 + 22 * 12 + 1;

// Writes one CSV line (LF-ended) for a birth date at out and returns its end; out must have
// NumbersCsvLineCapacity bytes of room. The date is written as DD.MM.YYYY.
char* AppendNumbersCsvLine(char* out, const BirthDate& date, const BirthNumbers& numbers,
                           const DigitSquare& square);

// The classical numbers: the third with its sign, no lives number; the eight lines of
// ClassicalLines, each named by its digits.
inline constexpr std::string_view ClassicalCsvHeader =
    "Date,FirstNumber,SecondNumber,ThirdNumber,FourthNumber,"
    "DigitCounts1,DigitCounts2,DigitCounts3,DigitCounts4,DigitCounts5,DigitCounts6,"
    "DigitCounts7,DigitCounts8,DigitCounts9,"
    "Row147,Row258,Row369,Column123,Column456,Column789,Diagonal159,Diagonal357\n";

// As AppendNumbersCsvLine, for the classical numbers; the same room is enough (21 numbers).
char* AppendClassicalCsvLine(char* out, const BirthDate& date, const ClassicalNumbers& numbers);

// A date's line of either CSV, its numbers worked out here.
char* AppendCsvLineOf(char* out, const BirthDate& date, bool classical);

// The numbers of a date as a value, the columns after Date named as the CSV's header names
// them, in its order: what JSON, the Python module, npm and other callers write from, rather
// than splitting the CSV's line again.
struct NumbersRecord {
    BirthDate Date;
    std::span<const std::string_view> Names;
    std::array<int32_t, 22> Values{}; // the first Names.size() of them
};
NumbersRecord BookNumbersRecord(const BirthDate& date);
NumbersRecord ClassicalNumbersRecord(const BirthDate& date);

} // namespace vorselin
