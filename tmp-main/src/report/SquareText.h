// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// How the numbers of a date were reached, and its square drawn as a 3 x 3 grid: one text for
// the window, the command line and whatever else shows it, so all of them show the same. The
// classical calculation, which other tools show, has a text of the same form.

#include "report/BirthDate.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorselin {

// A sum beside the grid: its value as shown ("−1"), its name, and the digits whose counts it
// adds up ("3-5-7").
struct SquareSum {
    std::string Value;
    std::string Name;
    std::string Digits;
};

// A square's text in its parts, for a front end that draws the grid itself: the lines of the
// text, which of them draw the grid with its sums and names, and what the grid holds.
struct SquareLayout {
    std::vector<std::string> Lines; // the whole text, the title first, without line ends
    size_t GridFirst = 0;           // the grid's lines are [GridFirst, GridEnd)
    size_t GridEnd = 0;
    std::array<std::array<std::string, 3>, 3> Cells; // row by row: 1 4 7, 2 5 8, 3 6 9
    std::vector<SquareSum> Rows;                     // beside the rows; empty where none
    std::vector<SquareSum> Columns;                  // under the columns; empty where none
    std::vector<SquareSum> Diagonals;                // 1-5-9, then 3-5-7; empty where none
};

// The book's square, with the six line sums, and the classical one, with its eight lines.
SquareLayout BookSquareLayout(const BirthDate& date);
SquareLayout ClassicalSquareLayout(const BirthDate& date);

// "Квадрат — 09.09.1999": the date always as DD.MM.YYYY, whatever the locale.
std::string SquareTitle(const BirthDate& date);

// The cell of a digit: the digit repeated by its count ("111"), "—" for none, a minus sign and
// the digit repeated for a negative count ("−7").
std::string SquareCell(int digit, int count);

// The lines of the calculation and the grid, without line ends; the first is the title.
std::vector<std::string> SquareLines(const BirthDate& date);

// The lines, each ended by eol.
std::string SquareText(const BirthDate& date, std::string_view eol = "\n");

// "Классический квадрат — 29.12.1975".
std::string ClassicalSquareTitle(const BirthDate& date);

// The classical calculation in the same form, its grid with its eight lines, and under the
// grid how it differs from the book's and how its lines are named (ClassicalDifference and
// ClassicalNaming, broken into lines).
std::vector<std::string> ClassicalSquareLines(const BirthDate& date);
std::string ClassicalSquareText(const BirthDate& date, std::string_view eol = "\n");

// How the classical calculation differs from the book's, in one sentence.
extern const std::string_view ClassicalDifference;
// That the classical lines' names are not the book's, in one sentence.
extern const std::string_view ClassicalNaming;

} // namespace vorselin
