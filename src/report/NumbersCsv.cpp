// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/NumbersCsv.h"

#include "report/DateText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace vorselin {

namespace {

// Every number of a line is small (-2 to 56): ",n" is taken whole from a table, its eight
// bytes stored at once (the bytes after the text are overwritten by what follows) and the
// length added. Anything else goes through to_chars.
constexpr int32_t FirstInTable = -9;
// The widest entries, such as ",-9" and ",99", take three characters, well within the seven of
// Field's Text.
constexpr int32_t LastInTable = 99;

// Text and Size fill exactly eight bytes, so that a whole Field can be copied as one block of
// fixed size. Size lands in the output too, as the eighth byte, and is overwritten like the unused
// characters.
struct Field {
    char Text[7];
    uint8_t Size;
};
static_assert(sizeof(Field) == 8);

// Built at compile time. The fields start zeroed, so Size serves as the write position while the
// text grows: -5 becomes ",-5" with Size 3, and 42 becomes ",42" with Size 3.
constexpr std::array<Field, LastInTable - FirstInTable + 1> Fields = [] {
    std::array<Field, LastInTable - FirstInTable + 1> fields{};
    for (int32_t v = FirstInTable; v <= LastInTable; ++v) {
        Field& f = fields[static_cast<size_t>(v - FirstInTable)];
        f.Text[f.Size++] = ',';
        if (v < 0) {
            f.Text[f.Size++] = '-';
        }
        // The digits are taken from the magnitude, as the remainder of a negative number would be
        // negative and give a wrong character.
        const int32_t a = v < 0 ? -v : v;
        if (a >= 10) {
            f.Text[f.Size++] = static_cast<char>('0' + a / 10);
        }
        f.Text[f.Size++] = static_cast<char>('0' + a % 10);
    }
    return fields;
}();

// Out of line, so that the table's path stays a few instructions wherever it is inlined.
[[gnu::noinline]] char* PutLargeNumber(char* p, int32_t v) {
    *p++ = ',';
    // Eleven characters hold the longest int32_t, -2147483648, so to_chars cannot run out of room
    // and its error code needs no look.
    return std::to_chars(p, p + 11, v).ptr;
}

inline char* PutNumber(char* p, int32_t v) {
    // As an unsigned index, a value just below the table wraps to a huge number, so one comparison
    // covers both ends: -2 gives 7, 99 gives 108, the last entry, while -10 gives 4294967295 and
    // 100 gives 109, both outside.
    const uint32_t index = static_cast<uint32_t>(v - FirstInTable);
    if (index >= Fields.size()) [[unlikely]] {
        return PutLargeNumber(p, v);
    }
    const Field& f = Fields[index];
    // Stores eight bytes however short the text is, so p needs that much room even for the last
    // number of a line. Bytes beyond the returned end may be changed; lines packed into one buffer
    // must be written front to back.
    std::memcpy(p, &f, sizeof f);
    return p + f.Size;
}

} // namespace

// The order of the calls is the order of the columns in NumbersCsvHeader and of BookNames; a
// change to one must be made in all three, and in BookNumbersRecord. PutNumber brings its own
// comma, so none is written after the date.
char* AppendNumbersCsvLine(char* out, const BirthDate& date, const BirthNumbers& numbers,
                           const DigitSquare& square) {
    char* p = PutDateRecord(out, date.Day, date.Month, date.Year);

    p = PutNumber(p, numbers.FirstNumber);
    p = PutNumber(p, numbers.SecondNumber);
    p = PutNumber(p, numbers.DifferenceNumber);
    p = PutNumber(p, numbers.ThirdNumber);
    p = PutNumber(p, numbers.ThirdNegative ? 1 : 0);
    p = PutNumber(p, numbers.FourthNumber);
    // Counting starts at 1: element 0 of DigitCounts has no column.
    for (size_t d = 1; d <= 9; ++d) {
        p = PutNumber(p, square.DigitCounts[d]);
    }
    p = PutNumber(p, square.LivesNumber);
    for (const int32_t sum : square.LineSums) {
        p = PutNumber(p, sum);
    }
    *p++ = '\n';
    return p;
}

// Keeps the column order of ClassicalCsvHeader and ClassicalNames. Here the third number carries
// its own sign, so there is no ThirdNegative column.
char* AppendClassicalCsvLine(char* out, const BirthDate& date, const ClassicalNumbers& numbers) {
    char* p = PutDateRecord(out, date.Day, date.Month, date.Year);
    p = PutNumber(p, numbers.FirstNumber);
    p = PutNumber(p, numbers.SecondNumber);
    p = PutNumber(p, numbers.ThirdNumber);
    p = PutNumber(p, numbers.FourthNumber);
    for (size_t d = 1; d <= 9; ++d) {
        p = PutNumber(p, numbers.DigitCounts[d]);
    }
    for (const int32_t sum : numbers.LineSums) {
        p = PutNumber(p, sum);
    }
    *p++ = '\n';
    return p;
}

namespace {

// The names pair with NumbersRecord's Values by position alone, so their order must follow the
// writes in BookNumbersRecord.
constexpr std::array<std::string_view, 22> BookNames{
    "FirstNumber",  "SecondNumber", "DifferenceNumber", "ThirdNumber",  "ThirdNegative",
    "FourthNumber", "DigitCounts1", "DigitCounts2",     "DigitCounts3", "DigitCounts4",
    "DigitCounts5", "DigitCounts6", "DigitCounts7",     "DigitCounts8", "DigitCounts9",
    "LivesNumber",  "LineSums0",    "LineSums1",        "LineSums2",    "LineSums3",
    "LineSums4",    "LineSums5"};
constexpr std::array<std::string_view, 21> ClassicalNames{
    "FirstNumber",  "SecondNumber", "ThirdNumber",  "FourthNumber", "DigitCounts1", "DigitCounts2",
    "DigitCounts3", "DigitCounts4", "DigitCounts5", "DigitCounts6", "DigitCounts7", "DigitCounts8",
    "DigitCounts9", "Row147",       "Row258",       "Row369",       "Column123",    "Column456",
    "Column789",    "Diagonal159",  "Diagonal357"};

} // namespace

// Fills the values in the order of BookNames: 6 single numbers, 9 digit counts, the lives number
// and 6 line sums, 22 in all, which is the full array. The pointer is not checked against the end.
// Names is a view of a constant array, so the record may outlive this call.
NumbersRecord BookNumbersRecord(const BirthDate& date) {
    BirthNumbers numbers;
    DigitSquare square;
    ComputeBirthNumbers(date, numbers, square);
    NumbersRecord record{date, BookNames, {}};
    auto* v = record.Values.data();
    for (const int32_t n :
         {numbers.FirstNumber, numbers.SecondNumber, numbers.DifferenceNumber, numbers.ThirdNumber,
          numbers.ThirdNegative ? 1 : 0, numbers.FourthNumber}) {
        *v++ = n;
    }
    v = std::copy(square.DigitCounts.begin() + 1, square.DigitCounts.end(), v);
    *v++ = square.LivesNumber;
    std::copy(square.LineSums.begin(), square.LineSums.end(), v);
    return record;
}

// Fills 4 + 9 + 8 = 21 values, so the last element of Values stays 0; readers must go by
// Names.size() and not by the size of the array.
NumbersRecord ClassicalNumbersRecord(const BirthDate& date) {
    const ClassicalNumbers numbers = ComputeClassicalNumbers(date);
    NumbersRecord record{date, ClassicalNames, {}};
    auto* v = record.Values.data();
    for (const int32_t n :
         {numbers.FirstNumber, numbers.SecondNumber, numbers.ThirdNumber, numbers.FourthNumber}) {
        *v++ = n;
    }
    v = std::copy(numbers.DigitCounts.begin() + 1, numbers.DigitCounts.end(), v);
    std::copy(numbers.LineSums.begin(), numbers.LineSums.end(), v);
    return record;
}

// Both branches need the room of NumbersCsvLineCapacity at out, and the returned end is where a
// next line can start.
char* AppendCsvLineOf(char* out, const BirthDate& date, bool classical) {
    if (classical) {
        return AppendClassicalCsvLine(out, date, ComputeClassicalNumbers(date));
    }
    BirthNumbers numbers;
    DigitSquare square;
    ComputeBirthNumbers(date, numbers, square);
    return AppendNumbersCsvLine(out, date, numbers, square);
}

} // namespace vorselin
