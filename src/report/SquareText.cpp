// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/SquareText.h"

#include "report/BirthNumbers.h"
#include "report/CharacterSection.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vorselin {

namespace {

constexpr std::string_view Minus = "−"; // U+2212, as in the cells
constexpr std::string_view Arrow = " → ";
constexpr std::string_view EmptyCell = "—";

// Every label padded to the longest, "Четвёртое число", then ": ".
constexpr size_t LabelWidth = 15;
// Room for "11111" in a cell without the grid changing its width for most dates.
constexpr size_t MinCellWidth = 5;

// The rows of the grid, read down the columns as 1 2 3 | 4 5 6 | 7 8 9.
constexpr std::array<std::array<int, 3>, 3> Rows{{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}};

// Characters on screen: every one of these texts is one column per code point.
size_t Width(std::string_view s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// n counts copies, not bytes: "─" is one column on screen but three bytes in UTF-8.
std::string Repeat(std::string_view s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// Widened to 64 bits before the negation, because the lowest int32_t has no positive counterpart.
// The minus sign takes one column but three bytes, so measure the result with DisplayWidth, not
// size().
std::string Number(int32_t n) {
    return n < 0 ? std::string(Minus) + std::to_string(-static_cast<int64_t>(n))
                 : std::to_string(n);
}

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

std::string Label(std::string_view name) {
    std::string s(name);
    s += std::string(LabelWidth - std::min(LabelWidth, Width(name)), ' ');
    s += ": ";
    return s;
}

// "Приобр. знан.: " -> "Приобр. знан.".
std::string_view LineSumName(size_t i) {
    std::string_view label = LineSumLabels[i];
    // Drops the closing ": ", so every entry of LineSumLabels needs at least these two bytes. The
    // loop then removes the spaces that padded the name.
    label.remove_suffix(2);
    while (!label.empty() && label.back() == ' ') {
        label.remove_suffix(1);
    }
    return label;
}

// "46 → 10 → 1": the steps of ReduceDigits(n, 2), which adds the two lowest digits each time.
std::string ReductionSteps(int32_t n) {
    std::string s = std::to_string(n);
    while (n > 9) {
        n = n % 10 + n / 10 % 10;
        s += Arrow;
        s += std::to_string(n);
    }
    return s;
}

// "2 + 1 − 1": the terms of a sum, a negative one subtracted.
std::string SumTerms(const int32_t* terms, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) {
        const int32_t t = terms[i];
        // Only the first term carries its sign directly, as in "−2 + 1"; for later terms the sign
        // becomes the operator and the absolute value follows.
        if (i == 0) {
            s += Number(t);
        } else {
            s += t < 0 ? " − " : " + ";
            s += std::to_string(t < 0 ? -t : t);
        }
    }
    return s;
}

std::string Centred(std::string_view s, size_t width) {
    const size_t w = Width(s);
    const size_t left = w < width ? (width - w) / 2 : 0;
    const size_t right = w + left < width ? width - w - left : 0;
    return std::string(left, ' ') + std::string(s) + std::string(right, ' ');
}

void TrimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
}

} // namespace

std::string SquareTitle(const BirthDate& date) {
    return "Квадрат — " + TwoDigits(date.Day) + '.' + TwoDigits(date.Month) + '.' +
           std::to_string(date.Year);
}

// digit must be from 0 to 9, as it is added to '0'. The sign is written once, before all the
// digits: digit 7 with a count of −2 gives "−77".
std::string SquareCell(int digit, int count) {
    if (count == 0) {
        return std::string(EmptyCell);
    }
    const std::string digits(static_cast<size_t>(count < 0 ? -count : count),
                             static_cast<char>('0' + digit));
    return count < 0 ? std::string(Minus) + digits : digits;
}

std::vector<std::string> SquareLines(const BirthDate& date) {
    BirthNumbers n;
    DigitSquare sq;
    ComputeBirthNumbers(date, n, sq);

    std::vector<std::string> lines;
    lines.push_back(SquareTitle(date));
    lines.emplace_back();

    // The eight digits as the date is written: the day and month with their leading zeros.
    const std::string written = TwoDigits(date.Day) + TwoDigits(date.Month) +
                                std::to_string(date.Year % 10000 + 10000).substr(1);
    std::string digits;
    std::string sum;
    for (size_t i = 0; i < written.size(); ++i) {
        digits += i == 0 ? "" : " ";
        sum += i == 0 ? "" : " + ";
        digits += written[i];
        sum += written[i];
    }
    lines.push_back(Label("Цифры даты") + digits);
    lines.push_back(Label("Первое число") + sum + " = " + std::to_string(n.FirstNumber));
    lines.push_back(Label("Второе число") + ReductionSteps(n.FirstNumber));
    lines.push_back(Label("Разность") + std::to_string(n.FirstNumber) + " − " +
                    std::to_string(n.SecondNumber) + " = " + std::to_string(n.DifferenceNumber));

    const int32_t leading = LeadingDigitOfDay(date.Day);
    const int32_t t = n.SecondNumber - 2 * leading;
    std::string third = Label("Третье число") + std::to_string(n.SecondNumber) + " − 2 × " +
                        std::to_string(leading) + " = " + Number(t);
    if (n.ThirdNegative) {
        third += std::string(Arrow) + std::to_string(n.ThirdNumber) + ", знак минус";
    }
    lines.push_back(third);
    lines.push_back(std::string(LabelWidth + 2, ' ') + "(" + std::to_string(leading) +
                    " — первая значащая цифра дня)");
    lines.push_back(Label("Четвёртое число") + ReductionSteps(n.ThirdNumber));
    lines.push_back(Label("Число жизней") + SumTerms(sq.LineSums.data(), 3) + " = " +
                    std::to_string(sq.LivesNumber) + " (суммы строк)");
    lines.push_back(
        Label("В квадрате") + written + ", " + std::to_string(n.FirstNumber) + ", " +
        std::to_string(n.SecondNumber) + ", " + std::to_string(n.DifferenceNumber) + ", " +
        (n.ThirdNegative
             ? std::string(Minus) + std::to_string(n.ThirdNumber) + " (цифры с минусом вычитаются)"
             : std::to_string(n.ThirdNumber)));
    lines.emplace_back();

    // The grid: the cells centred in columns of one width, the row sums to the right with
    // their names, the column sums under the columns, each name at the end of a branch.
    std::array<std::array<std::string, 3>, 3> cells;
    size_t cellWidth = MinCellWidth;
    for (size_t r = 0; r < 3; ++r) {
        for (size_t c = 0; c < 3; ++c) {
            const int digit = Rows[r][c];
            cells[r][c] = SquareCell(digit, sq.DigitCounts[static_cast<size_t>(digit)]);
            cellWidth = std::max(cellWidth, Width(cells[r][c]));
        }
    }
    std::array<std::string, 6> sums;
    size_t sumWidth = 0;
    for (size_t i = 0; i < sums.size(); ++i) {
        sums[i] = Number(sq.LineSums[i]);
        sumWidth = std::max(sumWidth, Width(sums[i]));
        cellWidth = std::max(cellWidth, Width(sums[i]));
    }
    const size_t inner = cellWidth + 2;
    const auto rule = [&](std::string_view left, std::string_view mid, std::string_view right) {
        return std::string(left) + Repeat("─", inner) + std::string(mid) + Repeat("─", inner) +
               std::string(mid) + Repeat("─", inner) + std::string(right);
    };
    const size_t gridWidth = 3 * (inner + 1) + 1;
    const size_t nameColumn = gridWidth + 2 + sumWidth + 2;

    lines.push_back(rule("┌", "┬", "┐"));
    for (size_t r = 0; r < 3; ++r) {
        std::string row = "│";
        for (size_t c = 0; c < 3; ++c) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely on " " + a temporary.
            row += ' ';
            row += Centred(cells[r][c], cellWidth);
            row += " │";
        }
        row += "  " + std::string(sumWidth - Width(sums[r]), ' ') + sums[r] + "  ";
        row += LineSumName(r);
        lines.push_back(row);
        lines.push_back(r < 2 ? rule("├", "┼", "┤") : rule("└", "┴", "┘"));
    }

    std::string columnSums = " ";
    for (size_t c = 0; c < 3; ++c) {
        columnSums += ' ';
        columnSums += Centred(sums[3 + c], cellWidth);
        columnSums += "  ";
    }
    TrimRight(columnSums);
    lines.push_back(columnSums);

    // Where a branch starts: under the middle of its column, as a one-character sum stands.
    const auto middle = [&](size_t c) { return 1 + c * (inner + 1) + 1 + (cellWidth - 1) / 2; };
    for (size_t j = 3; j-- > 0;) {
        std::string branch;
        size_t at = 0;
        for (size_t c = 0; c <= j; ++c) {
            branch += std::string(middle(c) - at, ' ');
            branch += c < j ? "│" : "└";
            at = middle(c) + 1;
        }
        branch += Repeat("─", nameColumn - 1 - at);
        branch += ' ';
        branch += LineSumName(3 + j);
        lines.push_back(branch);
    }
    return lines;
}

std::string SquareText(const BirthDate& date, std::string_view eol) {
    std::string text;
    for (const std::string& line : SquareLines(date)) {
        text += line;
        text += eol;
    }
    return text;
}

} // namespace vorselin
