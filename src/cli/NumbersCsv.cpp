// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/NumbersCsv.h"

#include <charconv>

namespace vorselin::cli {

namespace {

char* PutTwo(char* p, unsigned v) {
    p[0] = static_cast<char>('0' + v / 10 % 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
}

// Every number of a line is small (-2 to 56), so those take a short way; to_chars covers
// the rest.
inline char* PutNumber(char* p, int32_t v) {
    *p++ = ',';
    if (v >= 0 && v < 10) {
        *p = static_cast<char>('0' + v);
        return p + 1;
    }
    if (v >= 10 && v < 100) {
        return PutTwo(p, static_cast<unsigned>(v));
    }
    return std::to_chars(p, p + 11, v).ptr;
}

} // namespace

char* AppendNumbersCsvLine(char* out, const BirthDate& date, const BirthNumbers& numbers,
                           const DigitSquare& square) {
    char* p = PutTwo(out, date.Day);
    *p++ = '.';
    p = PutTwo(p, date.Month);
    *p++ = '.';
    p = PutTwo(p, date.Year / 100u);
    p = PutTwo(p, date.Year % 100u);

    p = PutNumber(p, numbers.FirstNumber);
    p = PutNumber(p, numbers.SecondNumber);
    p = PutNumber(p, numbers.DifferenceNumber);
    p = PutNumber(p, numbers.ThirdNumber);
    p = PutNumber(p, numbers.ThirdNegative ? 1 : 0);
    p = PutNumber(p, numbers.FourthNumber);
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

} // namespace vorselin::cli
