// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/SquareText.h"

#include "report/BirthNumbers.h"
#include "report/CharacterSection.h"
#include "report/ClassicalNumbers.h"
#include "report/DateText.h"
#include "report/TextEncoding.h"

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

std::string Repeat(std::string_view s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

std::string Number(int32_t n) {
    return n < 0 ? std::string(Minus) + std::to_string(-static_cast<int64_t>(n))
                 : std::to_string(n);
}

std::string Label(std::string_view name) {
    std::string s(name);
    s += std::string(LabelWidth - std::min(LabelWidth, DisplayWidth(name)), ' ');
    s += ": ";
    return s;
}

// "Приобр. знан.: " -> "Приобр. знан.".
std::string_view LineSumName(size_t i) {
    std::string_view label = LineSumLabels[i];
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
        n = SumLowDigits(n, 2);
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
    const size_t w = DisplayWidth(s);
    const size_t left = w < width ? (width - w) / 2 : 0;
    const size_t right = w + left < width ? width - w - left : 0;
    return std::string(left, ' ') + std::string(s) + std::string(right, ' ');
}

void TrimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
}

using Lines = std::vector<std::string>;

// The eight digits as the date is written: the day and month with their leading zeros.
std::string WrittenDate(const BirthDate& date) {
    std::string written = DateRecord(date);
    std::erase(written, '.');
    return written;
}

// "Цифры даты" and "Первое число": both calculations start so.
void AddDateDigits(Lines& lines, const std::string& written, int32_t first) {
    std::string digits;
    std::string sum;
    for (size_t i = 0; i < written.size(); ++i) {
        digits += i == 0 ? "" : " ";
        sum += i == 0 ? "" : " + ";
        digits += written[i];
        sum += written[i];
    }
    lines.push_back(Label("Цифры даты") + digits);
    lines.push_back(Label("Первое число") + sum + " = " + std::to_string(first));
}

// "(2 — первая значащая цифра дня)", under the third number.
std::string LeadingDigitNote(int32_t leading) {
    return std::string(LabelWidth + 2, ' ') + "(" + std::to_string(leading) +
           " — первая значащая цифра дня)";
}

void AddBookNumbers(Lines& lines, const BirthDate& date, const std::string& written,
                    const BirthNumbers& n, const DigitSquare& sq) {
    AddDateDigits(lines, written, n.FirstNumber);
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
    lines.push_back(LeadingDigitNote(leading));
    lines.push_back(Label("Четвёртое число") + ReductionSteps(n.ThirdNumber));
    lines.push_back(Label("Число жизней") + SumTerms(sq.LineSums.data(), 3) + " = " +
                    std::to_string(sq.LivesNumber) + " (суммы строк)");
    lines.push_back(
        Label("В квадрате") + written + ", " + std::to_string(n.FirstNumber) + ", " +
        std::to_string(n.SecondNumber) + ", " + std::to_string(n.DifferenceNumber) + ", " +
        (n.ThirdNegative
             ? std::string(Minus) + std::to_string(n.ThirdNumber) + " (цифры с минусом вычитаются)"
             : std::to_string(n.ThirdNumber)));
}

// "3 + 6 = 9": the digits of n added once; a one-digit n stands alone.
std::string DigitSumOnce(int32_t n, int32_t sum) {
    std::string digits = std::to_string(n);
    if (digits.size() == 1) {
        return digits;
    }
    std::string s;
    for (size_t i = 0; i < digits.size(); ++i) {
        s += i == 0 ? "" : " + ";
        s += digits[i];
    }
    return s + " = " + std::to_string(sum);
}

// text broken between words into lines no wider than the widest of the lines before it, so
// that it widens neither the window nor the terminal that shows the calculation.
void AddWrapped(Lines& lines, std::string_view text) {
    size_t widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, DisplayWidth(line));
    }
    std::string line;
    size_t width = 0;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (width != 0 && width + 1 + DisplayWidth(word) > widest) {
            lines.push_back(line);
            line.clear();
            width = 0;
        }
        if (width != 0) {
            line += ' ';
            ++width;
        }
        line += word;
        width += DisplayWidth(word);
    }
    lines.push_back(line);
}

void AddClassicalNumbers(Lines& lines, const BirthDate& date, const std::string& written,
                         const ClassicalNumbers& n) {
    AddDateDigits(lines, written, n.FirstNumber);
    lines.push_back(Label("Второе число") + DigitSumOnce(n.FirstNumber, n.SecondNumber));
    const int32_t leading = LeadingDigitOfDay(date.Day);
    lines.push_back(Label("Третье число") + std::to_string(n.FirstNumber) + " − 2 × " +
                    std::to_string(leading) + " = " + Number(n.ThirdNumber));
    lines.push_back(LeadingDigitNote(leading));
    const int32_t third = n.ThirdNumber < 0 ? -n.ThirdNumber : n.ThirdNumber;
    lines.push_back(Label("Четвёртое число") + DigitSumOnce(third, n.FourthNumber));
    lines.push_back(Label("В квадрате") + written + ", " + std::to_string(n.FirstNumber) + ", " +
                    std::to_string(n.SecondNumber) + ", " + Number(n.ThirdNumber) + ", " +
                    std::to_string(n.FourthNumber));
    // As narrow as the note under the third number.
    std::string note = std::string(LabelWidth + 2, ' ') + "(нули не считаются";
    if (n.ThirdNumber < 0) {
        note += "; " + Number(n.ThirdNumber) + " как " + std::to_string(-n.ThirdNumber);
    }
    lines.push_back(note + ")");
}

// The 3 x 3 grid: the cells centred in columns of one width; with the line sums, the row sums
// to the right with their names and the column sums under the columns, each name at the end
// of a branch; a diagonal's sum beside the corner where it leaves the grid, in the column of
// the row sums.
class Grid {
  public:
    explicit Grid(const SquareLayout& layout) : FLayout(layout) {
        for (const auto& row : layout.Cells) {
            for (const std::string& cell : row) {
                FCellWidth = std::max(FCellWidth, DisplayWidth(cell));
            }
        }
        for (const auto* sums : {&layout.Rows, &layout.Columns}) {
            for (const SquareSum& sum : *sums) {
                FCellWidth = std::max(FCellWidth, DisplayWidth(sum.Value));
            }
        }
        for (const auto* sums : {&layout.Rows, &layout.Diagonals}) {
            for (const SquareSum& sum : *sums) {
                FSumWidth = std::max(FSumWidth, DisplayWidth(sum.Value));
            }
        }
        FInner = FCellWidth + 2;
    }

    void AddTo(Lines& lines) const {
        lines.push_back(Rule("┌", "┬", "┐") + DiagonalSum(1));
        for (size_t r = 0; r < 3; ++r) {
            lines.push_back(Row(r));
            lines.push_back(r < 2 ? Rule("├", "┼", "┤") : Rule("└", "┴", "┘") + DiagonalSum(0));
        }
        if (FLayout.Columns.size() == 3) {
            lines.push_back(ColumnSums());
            for (size_t j = 3; j-- > 0;) {
                lines.push_back(Branch(j));
            }
        }
    }

  private:
    std::string Rule(std::string_view left, std::string_view mid, std::string_view right) const {
        return std::string(left) + Repeat("─", FInner) + std::string(mid) + Repeat("─", FInner) +
               std::string(mid) + Repeat("─", FInner) + std::string(right);
    }

    // "  5  Цель": the sum right-aligned in its column, then the name.
    std::string Beside(const SquareSum& sum, std::string_view name) const {
        return "  " + std::string(FSumWidth - DisplayWidth(sum.Value), ' ') + sum.Value + "  " +
               std::string(name);
    }

    // The diagonal 1-5-9 leaves the grid at its bottom right corner, 3-5-7 at its top right.
    std::string DiagonalSum(size_t i) const {
        if (i >= FLayout.Diagonals.size()) {
            return {};
        }
        const SquareSum& sum = FLayout.Diagonals[i];
        return Beside(sum, sum.Name + " (" + sum.Digits + ")");
    }

    std::string Row(size_t r) const {
        std::string row = "│";
        for (size_t c = 0; c < 3; ++c) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely on " " + a temporary.
            row += ' ';
            row += Centred(FLayout.Cells[r][c], FCellWidth);
            row += " │";
        }
        if (r < FLayout.Rows.size()) {
            row += Beside(FLayout.Rows[r], FLayout.Rows[r].Name);
        }
        return row;
    }

    std::string ColumnSums() const {
        std::string line = " ";
        for (size_t c = 0; c < 3; ++c) {
            line += ' ';
            line += Centred(FLayout.Columns[c].Value, FCellWidth);
            line += "  ";
        }
        TrimRight(line);
        return line;
    }

    // Where a branch starts: under the middle of its column, as a one-character sum stands.
    size_t Middle(size_t c) const { return 1 + c * (FInner + 1) + 1 + (FCellWidth - 1) / 2; }

    // The branch of column j, from under its sum to the column of the row names.
    std::string Branch(size_t j) const {
        const size_t gridWidth = 3 * (FInner + 1) + 1;
        const size_t nameColumn = gridWidth + 2 + FSumWidth + 2;
        std::string branch;
        size_t at = 0;
        for (size_t c = 0; c <= j; ++c) {
            branch += std::string(Middle(c) - at, ' ');
            branch += c < j ? "│" : "└";
            at = Middle(c) + 1;
        }
        branch += Repeat("─", nameColumn - 1 - at);
        branch += ' ';
        branch += FLayout.Columns[j].Name;
        return branch;
    }

    const SquareLayout& FLayout;
    size_t FCellWidth = MinCellWidth;
    size_t FSumWidth = 0;
    size_t FInner = 0;
};

// "1-4-7".
std::string DigitsText(const std::array<int, 3>& digits) {
    return std::to_string(digits[0]) + "-" + std::to_string(digits[1]) + "-" +
           std::to_string(digits[2]);
}

void SetCells(SquareLayout& layout, const std::array<int32_t, 10>& counts) {
    for (size_t r = 0; r < 3; ++r) {
        for (size_t c = 0; c < 3; ++c) {
            const int digit = Rows[r][c];
            layout.Cells[r][c] = SquareCell(digit, counts[static_cast<size_t>(digit)]);
        }
    }
}

// The grid and its sums, from the lines so far on.
void AddGrid(SquareLayout& layout) {
    layout.GridFirst = layout.Lines.size();
    Grid(layout).AddTo(layout.Lines);
    layout.GridEnd = layout.Lines.size();
}

std::string Joined(const Lines& lines, std::string_view eol) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += eol;
    }
    return text;
}

} // namespace

const std::string_view ClassicalDifference =
    "Отличие от расчёта по книге: третье число берётся от первого, а не от второго; в квадрат "
    "идёт четвёртое число, а не разность; цифры третьего с минусом считаются, а не "
    "вычитаются; второе число — одно сложение цифр (29 → 11), а не до одной цифры.";

const std::string_view ClassicalNaming =
    "Названия линий — классические; у книги свои названия строк и столбцов, и её «Духовность» — "
    "столбец 1-2-3, а не диагональ 1-5-9.";

std::string SquareTitle(const BirthDate& date) {
    return "Квадрат — " + DateRecord(date);
}

std::string ClassicalSquareTitle(const BirthDate& date) {
    return "Классический квадрат — " + DateRecord(date);
}

std::string SquareCell(int digit, int count) {
    if (count == 0) {
        return std::string(EmptyCell);
    }
    const std::string digits(static_cast<size_t>(count < 0 ? -count : count),
                             static_cast<char>('0' + digit));
    return count < 0 ? std::string(Minus) + digits : digits;
}

SquareLayout BookSquareLayout(const BirthDate& date) {
    BirthNumbers n;
    DigitSquare sq;
    ComputeBirthNumbers(date, n, sq);

    SquareLayout layout;
    layout.Lines = {SquareTitle(date), ""};
    AddBookNumbers(layout.Lines, date, WrittenDate(date), n, sq);
    layout.Lines.emplace_back();
    SetCells(layout, sq.DigitCounts);
    for (size_t i = 0; i < sq.LineSums.size(); ++i) {
        // The first three are the rows, the others the columns.
        std::array<int, 3> digits{};
        for (size_t k = 0; k < 3; ++k) {
            digits[k] = i < 3 ? Rows[i][k] : Rows[k][i - 3];
        }
        (i < 3 ? layout.Rows : layout.Columns)
            .push_back({Number(sq.LineSums[i]), std::string(LineSumName(i)), DigitsText(digits)});
    }
    AddGrid(layout);
    return layout;
}

SquareLayout ClassicalSquareLayout(const BirthDate& date) {
    const ClassicalNumbers n = ComputeClassicalNumbers(date);
    SquareLayout layout;
    layout.Lines = {ClassicalSquareTitle(date), ""};
    AddClassicalNumbers(layout.Lines, date, WrittenDate(date), n);
    layout.Lines.emplace_back();
    SetCells(layout, n.DigitCounts);
    for (size_t i = 0; i < ClassicalLines.size(); ++i) {
        auto& sums = i < 3 ? layout.Rows : i < 6 ? layout.Columns : layout.Diagonals;
        sums.push_back({Number(n.LineSums[i]), std::string(ClassicalLines[i].Name),
                        DigitsText(ClassicalLines[i].Digits)});
    }
    AddGrid(layout);
    layout.Lines.emplace_back();
    AddWrapped(layout.Lines, ClassicalDifference);
    AddWrapped(layout.Lines, ClassicalNaming);
    return layout;
}

std::vector<std::string> SquareLines(const BirthDate& date) {
    return BookSquareLayout(date).Lines;
}

std::vector<std::string> ClassicalSquareLines(const BirthDate& date) {
    return ClassicalSquareLayout(date).Lines;
}

std::string SquareText(const BirthDate& date, std::string_view eol) {
    return Joined(SquareLines(date), eol);
}

std::string ClassicalSquareText(const BirthDate& date, std::string_view eol) {
    return Joined(ClassicalSquareLines(date), eol);
}

} // namespace vorselin
