// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/NextLifeSection.h"

#include "report/LineBuilder.h"
#include "report/NextLifeLookups.h"
#include "report/NextLifeTables.h"
#include "report/ReportWriter.h"

namespace vorselin {

namespace {

// Chooses and prints the next-life forecast. ChooseNextLife turns the year into a letter, finds
// that letter in the month's row on side A or else side B, and uses its position as the grid row
// where the day gives a column and a code. A step that fails returns the choices made so far, and
// the Section and Shown flags tell the writers what to print. WriteThisLifePart goes first, as it
// prints the heading and the line that introduces the next life.
constexpr std::string_view NextLifeHeading =
    " -----------  Кем Вы будете в следующей жизни?  ----------";

// Position 1..7 of letter in row, searched from the last position down; 0 if absent.
int PositionInRow(const MonthRow& row, char letter) {
    // A letter standing at both 2 and 5 gives 5.
    for (int position = 7; position >= 1; --position) {
        if (row[static_cast<size_t>(position - 1)] == letter) {
            return position;
        }
    }
    return 0;
}

// Where each day stands in each grid row, read once: its column and the week's codes (zeros for
// a day the row lacks).
struct DayCell {
    uint8_t Column = 0;
    uint8_t CodeA = 0;
    uint8_t CodeB = 0;
};
// Turns WeekGrid inside out at compile time, so a day is found by index instead of a search. The
// 32 cells let days 1 to 31 be used as they are.
constexpr auto DayCells = [] {
    std::array<std::array<DayCell, 32>, WeekGrid.size()> cells{};
    for (size_t row = 0; row < WeekGrid.size(); ++row) {
        for (const WeekRecord& week : WeekGrid[row]) {
            for (size_t c = 0; c < week.Days.size(); ++c) {
                if (week.Days[c] != 0) {
                    // Columns are stored from 1, which leaves 0 to mean that the day is absent.
                    cells[row][week.Days[c]] = {static_cast<uint8_t>(c + 1), week.CodeA,
                                                week.CodeB};
                }
            }
        }
    }
    return cells;
}();

} // namespace

NextLifeChoices ChooseNextLife(const BirthDate& date) {
    NextLifeChoices c;
    const int year = date.Year;
    const int month = date.Month;
    const int day = date.Day;
    // Has to come before Section is set, so that these years print nothing, not even the heading.
    if (year >= 2000) {
        return c;
    }
    c.This.Section = 1;
    if (year < FirstNextLifeYear || year > LastNextLifeYear) {
        return c;
    }
    // A BirthDate from the dialog never fails these; they keep the tables from being overrun.
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return c;
    }
    const auto monthIndex = static_cast<size_t>(month - 1);

    const char yearLetter = YearLetter(year);
    bool sideA = true;
    char monthLetter = MonthLettersA[monthIndex];
    // Side B is tried only when side A lacks the letter, so A wins if both have it.
    int position = PositionInRow(MonthRowsA[monthIndex], yearLetter);
    if (position == 0) {
        sideA = false;
        monthLetter = MonthLettersB[monthIndex];
        position = PositionInRow(MonthRowsB[monthIndex], yearLetter);
    }
    if (position == 0) {
        return c;
    }

    const DayCell& cell = DayCells[static_cast<size_t>(position - 1)][static_cast<size_t>(day)];
    const int column = cell.Column;
    const int code = sideA ? cell.CodeA : cell.CodeB;
    // Set before the code is checked: this life's task needs no code, so it can be shown without
    // the next life.
    c.This.Shown = 1;
    // Day 11 is still in range 1, day 12 starts range 2 and day 22 starts range 3.
    c.This.DayRange = day <= 11 ? 1 : day <= 21 ? 2 : 3;
    c.This.Column = column;
    if (yearLetter < 'M' || yearLetter > 'Z' || code < 1 || code > 74 || monthLetter < 'A' ||
        monthLetter > 'D') {
        return c;
    }
    c.Next.Shown = 1;
    c.Next.SideA = sideA ? 1 : 0;
    c.Next.NextYear = NextBirthYear(month, yearLetter);
    c.Next.Code = code;
    c.Next.MonthLetter = static_cast<unsigned char>(monthLetter);
    c.Next.Position = position;
    return c;
}

void WriteThisLifePart(ReportWriter& out, const NextLifeChoices::ThisLife& c) {
    // Tested apart from Shown, since a year before the tables gets the heading alone.
    if (c.Section != 0) {
        out.AddLine({});
        out.AddHeading(NextLifeHeading);
        out.AddLine({});
    }
    if (c.Shown == 0) {
        return;
    }
    out.AddLine("  В этой жизни... ");
    LineBuilder line;
    line << "    " << LifeTask(c.DayRange, c.Column);
    out.AddLine(line.View());
    out.AddLine(" \r  В следующей жизни... ");
}

void WriteNextLifePart(ReportWriter& out, const NextLifeChoices::NextLife& c) {
    if (c.Shown == 0) {
        return;
    }
    LineBuilder line;
    line << "Вы родитесь " << SexWords[c.SideA != 0 ? 1 : 0] << " в " << c.NextYear << " году "
         << NextPlace(c.Code) << '.';
    out.AddLine(line.View());

    line.Clear();
    line << "По роду занятий в следующей жизни вы будете "
         << NextOccupation(static_cast<char>(c.MonthLetter), c.Position) << '.';
    out.AddLine(line.View());

    line.Clear();
    // An odd code such as 37 picks the second text for the position, an even one the first.
    line << "По характеру вы будете человек " << NextCharacter(c.Position, c.Code % 2) << '.';
    out.AddLine(line.View());
}

} // namespace vorselin
