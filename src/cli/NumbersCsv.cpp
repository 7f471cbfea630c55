// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/NumbersCsv.h"

#include "report/DateText.h"

#include <array>
#include <charconv>
#include <cstring>

namespace vorselin::cli {

namespace {

// Every number of a line is small (-2 to 56): ",n" is taken whole from a table, four bytes
// stored at once and the length added. Anything else goes through to_chars.
constexpr int32_t FirstInTable = -9;
// The builder below makes at most two digits, so a bound past 99 would spoil the text: 100 would
// come out as a colon and a zero.
constexpr int32_t LastInTable = 99;

// Size counts the bytes of Text in use, two for ",5" and three for ",-9" or ",99"; the rest stay
// zero.
struct Field {
    char Text[4];
    uint32_t Size;
};

constexpr std::array<Field, LastInTable - FirstInTable + 1> Fields = [] {
    std::array<Field, LastInTable - FirstInTable + 1> fields{};
    for (int32_t v = FirstInTable; v <= LastInTable; ++v) {
        Field& f = fields[static_cast<size_t>(v - FirstInTable)];
        f.Text[f.Size++] = ',';
        if (v < 0) {
            f.Text[f.Size++] = '-';
        }
        const int32_t a = v < 0 ? -v : v;
        if (a >= 10) {
            f.Text[f.Size++] = static_cast<char>('0' + a / 10);
        }
        f.Text[f.Size++] = static_cast<char>('0' + a % 10);
    }
    return fields;
}();

// Even a two-byte field stores four bytes, so the buffer needs room beyond the text; the next
// write starts at the returned pointer and covers the surplus.
inline char* PutNumber(char* p, int32_t v) {
    if (v >= FirstInTable && v <= LastInTable) {
        const Field& f = Fields[static_cast<size_t>(v - FirstInTable)];
        std::memcpy(p, f.Text, sizeof f.Text);
        return p + f.Size;
    }
    *p++ = ',';
    // Eleven characters hold the longest int32_t, -2147483648, so the conversion cannot run out of
    // room.
    return std::to_chars(p, p + 11, v).ptr;
}

} // namespace

char* AppendNumbersCsvLine(char* out, const BirthDate& date, const BirthNumbers& numbers,
                           const DigitSquare& square) {
    char* p = PutDigitPair(out, date.Day);
    *p++ = '.';
    p = PutDigitPair(p, date.Month);
    *p++ = '.';
    // The year goes out as two pairs, 1987 as 19 and 87.
    p = PutDigitPair(p, date.Year / 100u);
    p = PutDigitPair(p, date.Year % 100u);

    p = PutNumber(p, numbers.FirstNumber);
    p = PutNumber(p, numbers.SecondNumber);
    p = PutNumber(p, numbers.DifferenceNumber);
    p = PutNumber(p, numbers.ThirdNumber);
    p = PutNumber(p, numbers.ThirdNegative ? 1 : 0);
    p = PutNumber(p, numbers.FourthNumber);
    // Counts are indexed by the digit itself; element 0 is left out.
    for (size_t d = 1; d <= 9; ++d) {
        p = PutNumber(p, square.DigitCounts[d]);
    }
    p = PutNumber(p, square.LivesNumber);
    for (const int32_t sum : square.LineSums) {
        p = PutNumber(p, sum);
    }
    *p++ = '\n';
    // Zeros from the last four-byte store may lie past this pointer, so the line's length comes
    // from it alone.
    return p;
}

} // namespace vorselin::cli
