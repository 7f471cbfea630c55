// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/NextLifeSection.h"

#include "report/LineBuilder.h"
#include "report/NextLifeLookups.h"
#include "report/NextLifeTables.h"
#include "report/ReportWriter.h"

namespace vorselin {

namespace {

// Turns a birth date into forecast lines by a chain of table reads. The year gives a letter, and
// the letter's place in one of the month's two rows gives a position and a side. The position
// selects a block of weeks in which the day is looked up, giving a column and a code. These keys
// then pick the texts, so each step depends on the one before it, and a failed lookup ends the
// forecast early.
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

void WriteNextLifeSection(ReportWriter& out, const BirthDate& birth) {
    if (birth.Year >= 2000) {
        return;
    }
    out.AddLine({});
    out.AddHeading(NextLifeHeading);
    out.AddLine({});
    // The three numbers go straight in: a day its month lacks (30.02) is read like any other.
    WriteNextLife(out, birth);
}

void WriteNextLife(ReportWriter& out, const BirthDate& date) {
    const int year = date.Year;
    const int month = date.Month;
    const int day = date.Day;
    if (year < FirstNextLifeYear || year > LastNextLifeYear) {
        return;
    }
    // A BirthDate from the dialog never fails these; they keep the tables from being overrun.
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return;
    }
    const auto monthIndex = static_cast<size_t>(month - 1);

    const char yearLetter = YearLetter(year);
    bool sideA = true;
    char monthLetter = MonthLettersA[monthIndex];
    // Side A is tried first, so a letter standing in both rows of the month counts as side A. The
    // side later decides the sex word and which of the week's two codes is taken.
    int position = PositionInRow(MonthRowsA[monthIndex], yearLetter);
    if (position == 0) {
        sideA = false;
        monthLetter = MonthLettersB[monthIndex];
        position = PositionInRow(MonthRowsB[monthIndex], yearLetter);
    }
    if (position == 0) {
        return;
    }

    int column = 0;
    int code = 0;
    // The loops run on after a match, so if a day stood twice in the block the last one would win.
    // A day not found leaves column and code at 0.
    for (const WeekRecord& week : WeekGrid[static_cast<size_t>(position - 1)]) {
        for (size_t c = 0; c < week.Days.size(); ++c) {
            if (week.Days[c] == day) {
                column = static_cast<int>(c) + 1;
                code = sideA ? week.CodeA : week.CodeB;
            }
        }
    }
    // Days 1..11 give 1, 12..21 give 2 and 22..31 give 3.
    const int dayRange = day <= 11 ? 1 : day <= 21 ? 2 : 3;

    out.AddLine("  В этой жизни... ");
    LineBuilder line;
    line << "    " << LifeTask(dayRange, column);
    out.AddLine(line.View());
    out.AddLine(" \r  В следующей жизни... ");

    // By now three lines are written; a key outside its table stops here, before a sentence with
    // gaps in it.
    if (yearLetter < 'M' || yearLetter > 'Z' || code < 1 || code > 74 || monthLetter < 'A' ||
        monthLetter > 'D') {
        return;
    }

    line.Clear();
    line << "Вы родитесь " << SexWords[sideA ? 1 : 0] << " в "
         << int32_t{NextBirthYear(month, yearLetter)} << " году " << NextPlace(code) << '.';
    out.AddLine(line.View());

    line.Clear();
    line << "По роду занятий в следующей жизни вы будете " << NextOccupation(monthLetter, position)
         << '.';
    out.AddLine(line.View());

    line.Clear();
    // The code is at least 1 here, so the remainder is a valid parity: 37 gives 1, 74 gives 0.
    line << "По характеру вы будете человек " << NextCharacter(position, code % 2) << '.';
    out.AddLine(line.View());
}

} // namespace vorselin
