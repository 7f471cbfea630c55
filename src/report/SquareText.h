// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// How the numbers of a date were reached, and its square drawn as a 3 x 3 grid: one text for
// the window, the command line and whatever else shows it, so all of them show the same. The
// classical calculation, which other tools show, has a text of the same form.

#include "report/BirthDate.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorselin {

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

// The classical calculation in the same form, its grid without line sums, and under the grid
// how it differs from the book's (ClassicalDifference, broken into lines).
std::vector<std::string> ClassicalSquareLines(const BirthDate& date);
std::string ClassicalSquareText(const BirthDate& date, std::string_view eol = "\n");

// How the classical calculation differs from the book's, in one sentence.
extern const std::string_view ClassicalDifference;

} // namespace vorselin
