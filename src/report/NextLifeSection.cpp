// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/NextLifeSection.h"

#include "report/LineBuilder.h"
#include "report/NextLifeLookups.h"
#include "report/NextLifeTables.h"
#include "report/ReportWriter.h"

namespace vorselin {

namespace {

// Stands above the lines only where a part is written through WriteNextLifePart; WriteNextLife
// leaves it out.
constexpr std::string_view NextLifeHeading =
    " -----------  Кем Вы будете в следующей жизни?  ----------";

// Position 1..7 of letter in row, searched from the last position down; 0 if absent.
int PositionInRow(const MonthRow& row, char letter) {
    for (int position = 7; position >= 1; --position) {
        if (row[static_cast<size_t>(position - 1)] == letter) {
            return position;
        }
    }
    return 0;
}

} // namespace

// Works in stages, and each early return hands back what is settled so far: Section lets the
// heading through, Lines tells how much text may follow. The defaults of the members must
// therefore mean "nothing to write".
NextLifeChoices ChooseNextLife(const BirthDate& date) {
    NextLifeChoices c;
    const int year = date.Year;
    const int month = date.Month;
    const int day = date.Day;
    if (year >= 2000) {
        return c;
    }
    c.Section = 1;
    if (year < FirstNextLifeYear || year > LastNextLifeYear) {
        return c;
    }
    // A BirthDate from the dialog never fails these; they keep the tables from being overrun.
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return c;
    }
    const auto monthIndex = static_cast<size_t>(month - 1);

    // The year's letter is looked for in the month's A row first and in its B row only when A
    // lacks it. The side that has it decides monthLetter, the code taken from the week and the sex
    // word.
    const char yearLetter = YearLetter(year);
    bool sideA = true;
    char monthLetter = MonthLettersA[monthIndex];
    int position = PositionInRow(MonthRowsA[monthIndex], yearLetter);
    if (position == 0) {
        sideA = false;
        monthLetter = MonthLettersB[monthIndex];
        position = PositionInRow(MonthRowsB[monthIndex], yearLetter);
    }
    // A letter in neither row must stop here, since position - 1 would wrap to a huge index into
    // WeekGrid.
    if (position == 0) {
        return c;
    }

    int column = 0;
    int code = 0;
    // There is no early exit, so the last match would win if a day stood twice. A day not found
    // leaves column and code at 0, and code 0 then fails the check below, which keeps Lines at 1.
    for (const WeekRecord& week : WeekGrid[static_cast<size_t>(position - 1)]) {
        for (size_t k = 0; k < week.Days.size(); ++k) {
            if (week.Days[k] == day) {
                column = static_cast<int>(k) + 1;
                code = sideA ? week.CodeA : week.CodeB;
            }
        }
    }
    // Days 1 to 11 give 1, 12 to 21 give 2 and 22 to 31 give 3.
    c.DayRange = day <= 11 ? 1 : day <= 21 ? 2 : 3;
    c.Column = column;
    c.Lines = 1;
    // Lines goes to 2 only once the letters and the code are within the ranges tested here, so the
    // lookups for the next life are never asked with others.
    if (yearLetter < 'M' || yearLetter > 'Z' || code < 1 || code > 74 || monthLetter < 'A' ||
        monthLetter > 'D') {
        return c;
    }
    c.Lines = 2;
    c.SideA = sideA ? 1 : 0;
    c.NextYear = NextBirthYear(month, yearLetter);
    c.Code = code;
    c.MonthLetter = monthLetter;
    c.Position = position;
    return c;
}

namespace {

void WriteNextLifeLines(ReportWriter& out, const NextLifeChoices& c) {
    if (c.Lines == 0) {
        return;
    }
    out.AddLine("  В этой жизни... ");
    LineBuilder line;
    line << "    " << LifeTask(c.DayRange, c.Column);
    out.AddLine(line.View());
    // The carriage return is part of the text: this is one line for the writer, but
    // PlainReportWriter's plain text breaks it in two, the first a single space.
    out.AddLine(" \r  В следующей жизни... ");
    if (c.Lines == 1) {
        return;
    }

    line.Clear();
    line << "Вы родитесь " << SexWords[c.SideA != 0 ? 1 : 0] << " в " << c.NextYear << " году "
         << NextPlace(c.Code) << '.';
    out.AddLine(line.View());

    line.Clear();
    line << "По роду занятий в следующей жизни вы будете "
         << NextOccupation(static_cast<char>(c.MonthLetter), c.Position) << '.';
    out.AddLine(line.View());

    line.Clear();
    // Only the parity of the code counts here: 37 gives 1, 38 gives 0.
    line << "По характеру вы будете человек " << NextCharacter(c.Position, c.Code % 2) << '.';
    out.AddLine(line.View());
}

} // namespace

// Section and Lines are separate gates. A year before FirstNextLifeYear has Section 1 but no
// lines, so it gets the heading and its blank lines with nothing below.
void WriteNextLifePart(ReportWriter& out, const NextLifeChoices& c) {
    if (c.Section == 0) {
        return;
    }
    out.AddLine({});
    out.AddHeading(NextLifeHeading);
    out.AddLine({});
    WriteNextLifeLines(out, c);
}

void WriteNextLifeSection(ReportWriter& out, const BirthDate& birth) {
    // The three numbers go straight in: a day its month lacks (30.02) is read like any other.
    WriteNextLifePart(out, ChooseNextLife(birth));
}

void WriteNextLife(ReportWriter& out, const BirthDate& date) {
    WriteNextLifeLines(out, ChooseNextLife(date));
}

} // namespace vorselin
