// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/SquareText.h"

#include "report/BirthNumbers.h"
#include "report/ClassicalNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace vorselin {
namespace {

// Columns on screen: one per code point in these texts.
size_t Width(const std::string& s) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The dash "—" has
    // three bytes but adds 1, where size() would add 3 and spoil each alignment check.
    size_t n = 0;
    for (const char c : s) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

// A text of spaces alone gives an empty string; the early test is needed because substr would
// throw on npos. Only spaces are removed, not tabs or line ends.
std::string Trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The texts between the bars of a grid line, trimmed; the last is what follows the grid.
std::vector<std::string> Cells(const std::string& line) {
    // The line "│   1   │  44   │  −7   │  2  Воля" gives "1", "44", "−7" and "2  Воля". A line
    // without a bar gives an empty list, so callers assert the count before they index it.
    std::vector<std::string> cells;
    const std::string bar = "│";
    size_t at = line.find(bar);
    while (at != std::string::npos) {
        // The search starts a whole bar further on, because the bar takes several bytes in UTF-8.
        // After the last bar there is no next one: the rest of the line is taken and the loop
        // ends.
        const size_t next = line.find(bar, at + bar.size());
        cells.push_back(Trimmed(line.substr(at + bar.size(), next == std::string::npos
                                                                 ? std::string::npos
                                                                 : next - at - bar.size())));
        at = next;
    }
    return cells;
}

// Worked by hand: digits of the date, the numbers with their arithmetic, the cells of the rows
// (1 4 7), (2 5 8), (3 6 9) and the sums.
struct SquareCase {
    // Third holds the size of the number without its sign, and Negative holds the sign: 1 − 2 × 9
    // = −17 is stored as 17 and true.
    BirthDate Date;
    int32_t First, Second, Difference, Third;
    bool Negative;
    int32_t Fourth, Lives;
    std::array<const char*, 9> Arithmetic;          // the lines under the title and the blank
    std::array<std::array<const char*, 4>, 3> Rows; // three cells, then sum and name
    const char* ColumnSums;
};

// Each date takes another path: two steps of adding and a third number of zero, a two-digit day of
// which only the first digit counts, a negative third number, a 1 that is cancelled, and a first
// number that already has one digit. In 9.9.1999 the 1s are one from the date, one from the second
// number and minus one from −17, which leaves one; the 7 of −17 has nothing to cancel and shows as
// −7.
const SquareCase Cases[] = {
    {{1, 1, 1998},
     29,
     2,
     27,
     0,
     false,
     0,
     11,
     {"Цифры даты     : 0 1 0 1 1 9 9 8", "Первое число   : 0 + 1 + 0 + 1 + 1 + 9 + 9 + 8 = 29",
      "Второе число   : 29 → 11 → 2", "Разность       : 29 − 2 = 27",
      "Третье число   : 2 − 2 × 1 = 0", "                 (1 — первая значащая цифра дня)",
      "Четвёртое число: 0", "Число жизней   : 4 + 4 + 3 = 11 (суммы строк)",
      "В квадрате     : 01011998, 29, 2, 27, 0"},
     {{{"111", "—", "7", "4  Воля"},
       {"222", "—", "8", "4  Чувства"},
       {"—", "—", "999", "3  Предзнание"}}},
     "    6       0       5"},
    {{29, 12, 1975},
     36,
     9,
     27,
     5,
     false,
     5,
     14,
     {"Цифры даты     : 2 9 1 2 1 9 7 5", "Первое число   : 2 + 9 + 1 + 2 + 1 + 9 + 7 + 5 = 36",
      "Второе число   : 36 → 9", "Разность       : 36 − 9 = 27", "Третье число   : 9 − 2 × 2 = 5",
      "                 (2 — первая значащая цифра дня)", "Четвёртое число: 5",
      "Число жизней   : 4 + 5 + 5 = 14 (суммы строк)", "В квадрате     : 29121975, 36, 9, 27, 5"},
     {{{"11", "—", "77", "4  Воля"},
       {"222", "55", "—", "5  Чувства"},
       {"3", "6", "999", "5  Предзнание"}}},
     "    6       3       5"},
    {{9, 9, 1999},
     46,
     1,
     45,
     17,
     true,
     8,
     9,
     {"Цифры даты     : 0 9 0 9 1 9 9 9", "Первое число   : 0 + 9 + 0 + 9 + 1 + 9 + 9 + 9 = 46",
      "Второе число   : 46 → 10 → 1", "Разность       : 46 − 1 = 45",
      "Третье число   : 1 − 2 × 9 = −17 → 17, знак минус",
      "                 (9 — первая значащая цифра дня)", "Четвёртое число: 17 → 8",
      "Число жизней   : 2 + 1 + 6 = 9 (суммы строк)",
      "В квадрате     : 09091999, 46, 1, 45, −17 (цифры с минусом вычитаются)"},
     {{{"1", "44", "−7", "2  Воля"},
       {"—", "5", "—", "1  Чувства"},
       {"—", "6", "99999", "6  Предзнание"}}},
     "    1       4       4"},
    // The day's leading digit 4 exceeds half of 7: the one 1 of the date is cancelled.
    {{4, 1, 2000},
     7,
     7,
     0,
     1,
     true,
     1,
     4,
     {"Цифры даты     : 0 4 0 1 2 0 0 0", "Первое число   : 0 + 4 + 0 + 1 + 2 + 0 + 0 + 0 = 7",
      "Второе число   : 7", "Разность       : 7 − 7 = 0",
      "Третье число   : 7 − 2 × 4 = −1 → 1, знак минус",
      "                 (4 — первая значащая цифра дня)", "Четвёртое число: 1",
      "Число жизней   : 3 + 1 + 0 = 4 (суммы строк)",
      "В квадрате     : 04012000, 7, 7, 0, −1 (цифры с минусом вычитаются)"},
     {{{"—", "4", "77", "3  Воля"},
       {"2", "—", "—", "1  Чувства"},
       {"—", "—", "—", "0  Предзнание"}}},
     "    1       1       2"},
    {{1, 1, 2000},
     4,
     4,
     0,
     2,
     false,
     2,
     6,
     {"Цифры даты     : 0 1 0 1 2 0 0 0", "Первое число   : 0 + 1 + 0 + 1 + 2 + 0 + 0 + 0 = 4",
      "Второе число   : 4", "Разность       : 4 − 4 = 0", "Третье число   : 4 − 2 × 1 = 2",
      "                 (1 — первая значащая цифра дня)", "Четвёртое число: 2",
      "Число жизней   : 4 + 2 + 0 = 6 (суммы строк)", "В квадрате     : 01012000, 4, 4, 0, 2"},
     {{{"11", "44", "—", "4  Воля"},
       {"22", "—", "—", "2  Чувства"},
       {"—", "—", "—", "0  Предзнание"}}},
     "    4       2       0"},
};

// Every date in the table runs as a test of its own, so one wrong square does not hide the others.
class WorkedSquare : public testing::TestWithParam<SquareCase> {};

// The numbers are checked before the text: if both fail, the calculation is at fault, and if only
// the text fails, the layout is.
TEST_P(WorkedSquare, ArithmeticCellsAndSums) {
    const SquareCase& c = GetParam();
    // The hand-worked numbers are the ones the report uses.
    BirthNumbers n;
    DigitSquare sq;
    // Fills both results in one call, the numbers in n and the digit counts and sums in sq.
    ComputeBirthNumbers(c.Date, n, sq);
    EXPECT_EQ(n.FirstNumber, c.First);
    EXPECT_EQ(n.SecondNumber, c.Second);
    EXPECT_EQ(n.DifferenceNumber, c.Difference);
    EXPECT_EQ(n.ThirdNumber, c.Third);
    EXPECT_EQ(n.ThirdNegative, c.Negative);
    EXPECT_EQ(n.FourthNumber, c.Fourth);
    EXPECT_EQ(sq.LivesNumber, c.Lives);

    const std::vector<std::string> lines = SquareLines(c.Date);
    // The 23 lines are the title, a blank, nine lines of arithmetic, a blank, seven of the grid
    // (12 to 18), the column sums (19) and three branches with names (20 to 22). The fixed indexes
    // below depend on this, so a wrong count stops the test.
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], SquareTitle(c.Date));
    EXPECT_EQ(lines[1], "");
    for (size_t i = 0; i < c.Arithmetic.size(); ++i) {
        EXPECT_EQ(lines[2 + i], c.Arithmetic[i]);
    }
    EXPECT_EQ(lines[11], "");
    for (size_t r = 0; r < 3; ++r) {
        const std::vector<std::string> cells = Cells(lines[13 + 2 * r]);
        ASSERT_EQ(cells.size(), 4u) << lines[13 + 2 * r];
        for (size_t k = 0; k < 4; ++k) {
            // The fourth text is what follows the last bar, the row's sum and name with two spaces
            // between them.
            EXPECT_EQ(cells[k], c.Rows[r][k]) << "row " << r << " cell " << k;
        }
    }
    // Compared untrimmed, so the place of each sum under its column is checked as well as its
    // value.
    EXPECT_EQ(lines[19], c.ColumnSums);
}

INSTANTIATE_TEST_SUITE_P(Dates, WorkedSquare, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<SquareCase>& info) {
                             // Gives names such as 9_9_1999. Test names must differ within a
                             // suite, so a date may stand only once in the table.
                             const BirthDate& d = info.param.Date;
                             return std::to_string(d.Day) + "_" + std::to_string(d.Month) + "_" +
                                    std::to_string(d.Year);
                         });

// The expected text is a raw string, so each space and line end in it counts. It ends with a line
// break, which means that the last line is closed too and not left open.
TEST(SquareText, WholeTextOfANegativeThirdNumber) {
    EXPECT_EQ(SquareText({9, 9, 1999}), R"(Квадрат — 09.09.1999

Цифры даты     : 0 9 0 9 1 9 9 9
Первое число   : 0 + 9 + 0 + 9 + 1 + 9 + 9 + 9 = 46
Второе число   : 46 → 10 → 1
Разность       : 46 − 1 = 45
Третье число   : 1 − 2 × 9 = −17 → 17, знак минус
                 (9 — первая значащая цифра дня)
Четвёртое число: 17 → 8
Число жизней   : 2 + 1 + 6 = 9 (суммы строк)
В квадрате     : 09091999, 46, 1, 45, −17 (цифры с минусом вычитаются)

┌───────┬───────┬───────┐
│   1   │  44   │  −7   │  2  Воля
├───────┼───────┼───────┤
│   —   │   5   │   —   │  1  Чувства
├───────┼───────┼───────┤
│   —   │   6   │ 99999 │  6  Предзнание
└───────┴───────┴───────┘
    1       4       4
    │       │       └──────── Приобр. знан.
    │       └──────────────── Практичность
    └──────────────────────── Духовность
)");
    // Line ends as asked; the title is DD.MM.YYYY whatever the locale.
    const std::string crlf = SquareText({4, 1, 2000}, "\r\n");
    EXPECT_EQ(crlf.substr(0, crlf.find("\r\n")), "Квадрат — 04.01.2000");
    std::string lf;
    for (const std::string& line : SquareLines({4, 1, 2000})) {
        // Built from SquareLines with the end after each line, the last one included, so the text
        // and the list of lines cannot drift apart.
        lf += line + "\r\n";
    }
    EXPECT_EQ(crlf, lf);
}

// The digit is repeated as often as it was counted, and zero gives a dash. A negative count gives
// one minus in front of the repeated digit, so −2 ones are "−11". The minus is the typographic
// one, not the ASCII hyphen.
TEST(SquareText, CellTexts) {
    struct CellCase {
        int Digit, Count;
        const char* Text;
    };
    for (const CellCase& c : {CellCase{1, 3, "111"}, CellCase{9, 5, "99999"}, CellCase{4, 1, "4"},
                              CellCase{5, 0, "—"}, CellCase{7, -1, "−7"}, CellCase{1, -2, "−11"}}) {
        EXPECT_EQ(SquareCell(c.Digit, c.Count), c.Text) << c.Digit << " x " << c.Count;
    }
}

// Over many dates the grid stays a grid: every line of it as wide as the others, the cells
// those of the counts, the sums those of the report, each name in the same column.
TEST(SquareText, GridMatchesTheSquareForEveryDate) {
    // The first loops take all 31 days of every month, impossible dates such as 31.02 included,
    // for six chosen years.
    std::vector<BirthDate> dates;
    for (const uint16_t year : {1890, 1969, 1999, 2000, 2024, 9999}) {
        for (uint16_t month = 1; month <= 12; ++month) {
            for (uint16_t day = 1; day <= 31; ++day) {
                dates.push_back({day, month, year});
            }
        }
    }
    // The second loop takes every seventh year with a day and month drawn from the year itself, so
    // they vary without random numbers: 1890 % 31 + 1 = 31 and 1890 % 12 + 1 = 7 give 31.07.1890.
    for (uint16_t year = 1890; year <= 9999; year += 7) {
        dates.push_back(
            {static_cast<uint16_t>(year % 31 + 1), static_cast<uint16_t>(year % 12 + 1), year});
    }
    // The digits run down the columns, so neighbours in a row differ by 3. The values are used
    // directly as indexes into DigitCounts.
    constexpr std::array<std::array<size_t, 3>, 3> rows{{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}};
    // In the order of LineSums: the three rows first, then the three columns.
    const std::array<std::string, 6> names{"Воля",       "Чувства",      "Предзнание",
                                           "Духовность", "Практичность", "Приобр. знан."};
    // The report prints a typographic minus, while std::to_string would give an ASCII hyphen and
    // never match a negative sum.
    const auto number = [](int32_t v) {
        return v < 0 ? "−" + std::to_string(-v) : std::to_string(v);
    };
    for (const BirthDate& date : dates) {
        SCOPED_TRACE(SquareTitle(date));
        BirthNumbers n;
        DigitSquare sq;
        ComputeBirthNumbers(date, n, sq);
        const std::vector<std::string> lines = SquareLines(date);
        ASSERT_EQ(lines.size(), 23u);

        // The top border sets the width for the whole grid, and the first row sets the column
        // where each name must start; the later lines are measured against these two.
        const size_t width = Width(lines[12]);
        const size_t nameColumn = Width(lines[13]) - Width(names[0]);
        for (size_t r = 0; r < 3; ++r) {
            const std::string& line = lines[13 + 2 * r];
            // The part before the last bar is measured and 1 added for the bar itself, since the
            // sum and name to its right are outside the grid.
            EXPECT_EQ(Width(line.substr(0, line.rfind("│"))) + 1, width) << line;
            EXPECT_EQ(Width(lines[14 + 2 * r]), width) << lines[14 + 2 * r];
            const std::vector<std::string> cells = Cells(line);
            ASSERT_EQ(cells.size(), 4u);
            for (size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(cells[k],
                          SquareCell(static_cast<int>(rows[r][k]), sq.DigitCounts[rows[r][k]]));
            }
            // The sum ends at the first space and the name starts after the last pair of spaces,
            // so the two are checked apart.
            EXPECT_EQ(cells[3].substr(0, cells[3].find(' ')), number(sq.LineSums[r]));
            EXPECT_EQ(cells[3].substr(cells[3].rfind("  ") + 2), names[r]);
            EXPECT_EQ(Width(line) - Width(names[r]), nameColumn) << line;
        }
        std::vector<std::string> columnSums;
        // Splits the line at runs of spaces. After the last sum find gives npos; substr then takes
        // the rest of the line, and the next search from npos ends the loop.
        for (size_t at = lines[19].find_first_not_of(' '); at != std::string::npos;
             at = lines[19].find_first_not_of(' ', lines[19].find(' ', at))) {
            columnSums.push_back(lines[19].substr(at, lines[19].find(' ', at) - at));
        }
        EXPECT_EQ(columnSums,
                  (std::vector<std::string>{number(sq.LineSums[3]), number(sq.LineSums[4]),
                                            number(sq.LineSums[5])}));
        // The branches are drawn from the right column to the left, so the first line names the
        // third column: k = 0 is compared with names[5] and k = 2 with names[3].
        for (size_t k = 0; k < 3; ++k) {
            const std::string& branch = lines[20 + k];
            EXPECT_EQ(branch.substr(branch.size() - names[5 - k].size()), names[5 - k]);
            EXPECT_EQ(Width(branch) - Width(names[5 - k]), nameColumn) << branch;
        }
    }
}

// Here the negative third number is counted, not subtracted. For 08022001, 13, 4, −3 and 3 the
// digit 3 comes once from each of 13, −3 and 3, hence "333". With 11 and 22 above it the first
// column sums to 7, and the diagonals 3-5-7 and 1-5-9 give 3 and 2.
TEST(ClassicalSquareText, WholeTextOfANegativeThirdNumber) {
    EXPECT_EQ(ClassicalSquareText({8, 2, 2001}), R"(Классический квадрат — 08.02.2001

Цифры даты     : 0 8 0 2 2 0 0 1
Первое число   : 0 + 8 + 0 + 2 + 2 + 0 + 0 + 1 = 13
Второе число   : 1 + 3 = 4
Третье число   : 13 − 2 × 8 = −3
                 (8 — первая значащая цифра дня)
Четвёртое число: 3
В квадрате     : 08022001, 13, 4, −3, 3
                 (нули не считаются; −3 как 3)

┌───────┬───────┬───────┐  3  Темперамент (3-5-7)
│  11   │   4   │   —   │  3  Цель
├───────┼───────┼───────┤
│  22   │   —   │   8   │  3  Семья
├───────┼───────┼───────┤
│  333  │   —   │   —   │  3  Привычки
└───────┴───────┴───────┘  2  Духовность (1-5-9)
    7       1       1
    │       │       └──────── Талант
    │       └──────────────── Быт
    └──────────────────────── Самооценка

Отличие от расчёта по книге: третье число берётся
от первого, а не от второго; в квадрат идёт
четвёртое число, а не разность; цифры третьего с
минусом считаются, а не вычитаются; второе число —
одно сложение цифр (29 → 11), а не до одной цифры.
Названия линий — классические; у книги свои
названия строк и столбцов, и её «Духовность» —
столбец 1-2-3, а не диагональ 1-5-9.
)");
    // The other line end must change nothing but the ends, the sentences under the grid included.
    const std::string crlf = ClassicalSquareText({8, 2, 2001}, "\r\n");
    std::string lines;
    for (const std::string& line : ClassicalSquareLines({8, 2, 2001})) {
        lines += line + "\r\n";
    }
    EXPECT_EQ(crlf, lines);
}

// The numbers' lines, worked by hand: the sums of one step, the third from the first.
TEST(ClassicalSquareText, NumberLines) {
    struct NumberCase {
        BirthDate Date;
        std::array<const char*, 6> Lines; // second, third, its note, fourth, what is counted
    };
    // The dates differ in what the wording depends on. With 29.12.1975 the third number has two
    // digits and is added up, 3 + 2 = 5; with 9.7.2000 it is 18 − 18 = 0 and the fourth is 0 as
    // well; with 9.1.2000 it is −6, which adds the words about the minus to the last line.
    const NumberCase cases[] = {
        {{29, 12, 1975},
         {"Второе число   : 3 + 6 = 9", "Третье число   : 36 − 2 × 2 = 32",
          "                 (2 — первая значащая цифра дня)", "Четвёртое число: 3 + 2 = 5",
          "В квадрате     : 29121975, 36, 9, 32, 5", "                 (нули не считаются)"}},
        // 29 is added up once, to 11.
        {{1, 1, 1998},
         {"Второе число   : 2 + 9 = 11", "Третье число   : 29 − 2 × 1 = 27",
          "                 (1 — первая значащая цифра дня)", "Четвёртое число: 2 + 7 = 9",
          "В квадрате     : 01011998, 29, 11, 27, 9", "                 (нули не считаются)"}},
        // A one-digit first number is its own sum.
        {{10, 10, 2010},
         {"Второе число   : 5", "Третье число   : 5 − 2 × 1 = 3",
          "                 (1 — первая значащая цифра дня)", "Четвёртое число: 3",
          "В квадрате     : 10102010, 5, 5, 3, 3", "                 (нули не считаются)"}},
        {{9, 7, 2000},
         {"Второе число   : 1 + 8 = 9", "Третье число   : 18 − 2 × 9 = 0",
          "                 (9 — первая значащая цифра дня)", "Четвёртое число: 0",
          "В квадрате     : 09072000, 18, 9, 0, 0", "                 (нули не считаются)"}},
        {{9, 1, 2000},
         {"Второе число   : 1 + 2 = 3", "Третье число   : 12 − 2 × 9 = −6",
          "                 (9 — первая значащая цифра дня)", "Четвёртое число: 6",
          "В квадрате     : 09012000, 12, 3, −6, 6",
          "                 (нули не считаются; −6 как 6)"}},
    };
    for (const NumberCase& c : cases) {
        const std::vector<std::string> lines = ClassicalSquareLines(c.Date);
        ASSERT_GE(lines.size(), 9u);
        // Checked first, and used as the message below, so a failure names the date it belongs to.
        EXPECT_EQ(lines[0], ClassicalSquareTitle(c.Date));
        for (size_t i = 0; i < c.Lines.size(); ++i) {
            EXPECT_EQ(lines[4 + i], c.Lines[i]) << lines[0];
        }
    }
}

// The classical grid holds the classical counts on every kind of date, its eight lines beside
// it in one column of names, and the sentences under it are broken no wider than the
// calculation above them.
TEST(ClassicalSquareText, GridMatchesTheClassicalCounts) {
    // The same order of digits as in the book's square; only the counts, the sums and the names
    // come from elsewhere.
    constexpr std::array<std::array<size_t, 3>, 3> rows{{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}};
    const auto number = [](int32_t v) {
        return v < 0 ? "−" + std::to_string(-v) : std::to_string(v);
    };
    // "  5  Цель" after the grid: the sum and the name.
    const auto beside = [](const std::string& line, const std::string& edge) {
        // Used with the two corners on the right, where a diagonal's sum and name follow the
        // border. The last corner of the line is taken, and the spaces between it and the text are
        // trimmed away.
        return Trimmed(line.substr(line.rfind(edge) + edge.size()));
    };
    for (const uint16_t year : {1890, 1975, 1999, 2000, 2001, 2024, 9999}) {
        for (uint16_t month = 1; month <= 12; ++month) {
            for (uint16_t day = 1; day <= 31; ++day) {
                const BirthDate date{day, month, year};
                SCOPED_TRACE(ClassicalSquareTitle(date));
                const ClassicalNumbers n = ComputeClassicalNumbers(date);
                const std::vector<std::string> lines = ClassicalSquareLines(date);
                ASSERT_GT(lines.size(), 23u);
                EXPECT_EQ(lines[10], "");
                const std::string corner = "┐";
                // The top border has a diagonal's text beside it, so the line is measured only up
                // to its corner, with 1 added for the corner.
                const size_t width = Width(lines[11].substr(0, lines[11].find(corner))) + 1;
                const size_t nameColumn = Width(lines[12]) - Width("Цель");
                // The sums are stored as rows 0 to 2, columns 3 to 5, then the diagonal 1-5-9 at 6
                // and 3-5-7 at 7. On the page the order of the diagonals is reversed: 3-5-7 stands
                // at the upper corner, where it ends, and 1-5-9 at the lower one.
                EXPECT_EQ(beside(lines[11], corner),
                          number(n.LineSums[7]) + "  Темперамент (3-5-7)");
                EXPECT_EQ(beside(lines[17], "┘"), number(n.LineSums[6]) + "  Духовность (1-5-9)");
                EXPECT_EQ(Width(lines[11]) - Width("Темперамент (3-5-7)"), nameColumn);
                EXPECT_EQ(Width(lines[17]) - Width("Духовность (1-5-9)"), nameColumn);
                for (size_t r = 0; r < 3; ++r) {
                    const std::vector<std::string> cells = Cells(lines[12 + 2 * r]);
                    ASSERT_EQ(cells.size(), 4u);
                    for (size_t k = 0; k < 3; ++k) {
                        // The expected text comes from the same SquareCell as in the other square,
                        // given the classical counts, so this checks which count stands in which
                        // cell.
                        EXPECT_EQ(cells[k], SquareCell(static_cast<int>(rows[r][k]),
                                                       n.DigitCounts[rows[r][k]]));
                    }
                    // ClassicalLines follows the order of LineSums, so r names a row here and 3 +
                    // c names a column further down.
                    const std::string name(ClassicalLines[r].Name);
                    EXPECT_EQ(cells[3], number(n.LineSums[r]) + "  " + name);
                    EXPECT_EQ(Width(lines[12 + 2 * r]) - Width(name), nameColumn);
                    const std::string& row = lines[12 + 2 * r];
                    EXPECT_EQ(Width(row.substr(0, row.rfind("│"))) + 1, width) << row;
                    const std::string& rule = lines[13 + 2 * r];
                    // The rules between the rows are the whole line, but the bottom border at r =
                    // 2 has the diagonal's text beside it. It is therefore cut before its corner,
                    // and the corner is added back as 1.
                    EXPECT_EQ(Width(rule.substr(0, r < 2 ? rule.size() : rule.rfind("┘"))) +
                                  (r < 2 ? 0 : 1),
                              width)
                        << rule;
                }
                std::string sums = lines[18];
                std::string expected;
                for (size_t c = 0; c < 3; ++c) {
                    const std::string branch = lines[21 - c];
                    const std::string name(ClassicalLines[3 + c].Name);
                    EXPECT_EQ(branch.substr(branch.size() - name.size()), name);
                    EXPECT_EQ(Width(branch) - Width(name), nameColumn) << branch;
                    expected += (c == 0 ? "" : " ") + number(n.LineSums[3 + c]);
                }
                std::string words;
                // The sums are joined again with single spaces, so this compares their values and
                // order and leaves their exact position out.
                for (size_t at = sums.find_first_not_of(' '); at != std::string::npos;
                     at = sums.find_first_not_of(' ', sums.find(' ', at))) {
                    words += (words.empty() ? "" : " ") + sums.substr(at, sums.find(' ', at) - at);
                }
                EXPECT_EQ(words, expected);
                EXPECT_EQ(lines[22], "");
                // The limit is the widest line above the notes, with the grid lines and the names
                // beside them counted in.
                size_t widest = 0;
                for (size_t i = 0; i < 22; ++i) {
                    widest = std::max(widest, Width(lines[i]));
                }
                std::string notes;
                // Joining the broken lines with single spaces must give back the two source texts
                // exactly. A lost word, a doubled space or a break inside a word would show here.
                for (size_t i = 23; i < lines.size(); ++i) {
                    EXPECT_LE(Width(lines[i]), widest) << lines[i];
                    notes += (i == 23 ? "" : " ") + lines[i];
                }
                EXPECT_EQ(notes,
                          std::string(ClassicalDifference) + " " + std::string(ClassicalNaming));
            }
        }
    }
}

} // namespace
} // namespace vorselin
