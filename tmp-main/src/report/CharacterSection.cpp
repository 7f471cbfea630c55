// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/CharacterSection.h"

#include "report/LineBuilder.h"
#include "report/PlanNumbers.h"
#include "report/ReportWriter.h"
#include "report/TextEncoding.h"

#include <algorithm>
#include <string>

namespace vorselin {

// Chooses the values behind the character section and writes its parts as report lines.
// ChooseCharacter gathers the numbers from the birth date, the digit square and today's plans into
// one CharacterChoices; each Write function then turns its own share of them into lines on the
// ReportWriter. Bars and numbered lines take their labels by index, so the order of values and
// labels has to agree.
constexpr std::array<std::string_view, 2> ContradictionWords{"нет", "да"};

// The extern declaration in the header gives this constexpr array external linkage; without it the
// array would be local to this source.
constexpr std::array<std::string_view, 6> LineSumLabels{
    "Воля         : ", "Чувства      : ", "Предзнание   : ",
    "Духовность   : ", "Практичность : ", "Приобр. знан.: ",
};

namespace {

// Bars of the digit counts 1..9.
constexpr std::array<std::string_view, 9> DigitCountLabels{
    "Самооценка   : ", "Изменчивость : ", "Коммуникаб-ть: ", "Настойчивость: ", "Интуиция     : ",
    "Интеллект    : ", "Сверх-Защита : ", "Карма (грех) : ", "Жизненн. силы: ",
};

constexpr std::string_view ContradictionLabel = "Противоречив.: ";
constexpr std::string_view GoalLabel = "Цель жизни   : (";
constexpr std::string_view TaskLabel = "Опер. задача : (";
constexpr std::string_view ConditionLabel = "Необх. услов.: (";
constexpr std::string_view YearPlanLabel = "Планы на год : (";
constexpr std::string_view MonthPlanLabel = "  - на месяц : (";
constexpr std::string_view DayPlanLabel = "  - на день  : (";
constexpr std::string_view LivesPrefix = "Вы живете ";
constexpr std::string_view LivesSuffix = "-ю жизнь";

// Evaluated at compile time, so a label of another width stops the build instead of shifting its
// bar out of line. The byte length would not serve, as a Cyrillic letter takes two bytes in UTF-8.
constexpr bool AllLabelsFifteen() {
    for (const auto label : LineSumLabels) {
        if (DisplayWidth(label) != 15)
            return false;
    }
    for (const auto label : DigitCountLabels) {
        if (DisplayWidth(label) != 15)
            return false;
    }
    return DisplayWidth(ContradictionLabel) == 15;
}
static_assert(AllLabelsFifteen());
// One column wider than the bar labels because of the opening bracket, so the colons still stand
// in one column.
static_assert(DisplayWidth(GoalLabel) == 16 && DisplayWidth(TaskLabel) == 16 &&
              DisplayWidth(ConditionLabel) == 16 && DisplayWidth(YearPlanLabel) == 16 &&
              DisplayWidth(MonthPlanLabel) == 16 && DisplayWidth(DayPlanLabel) == 16);

// The numbered lines, in the order of the section.
enum class Numbered : size_t { Goal, Task, Condition, YearPlan, MonthPlan, DayPlan };
// Indexed by the value of Numbered, so both lists must change together.
constexpr std::array<std::string_view, 6> NumberedLabels{
    GoalLabel, TaskLabel, ConditionLabel, YearPlanLabel, MonthPlanLabel, DayPlanLabel,
};

// label + n + ") " + the meaning of n. n is always a single digit here, so every such line is
// made once, on first use, and then taken whole.
void AddNumbered(ReportWriter& out, Numbered which, int32_t n) {
    // A static local is initialised once, even with several threads calling: 6 labels by 10 digits
    // make 60 lines.
    static const auto lines = [] {
        std::array<std::array<std::string, 10>, NumberedLabels.size()> made;
        for (size_t label = 0; label < NumberedLabels.size(); ++label) {
            for (size_t digit = 0; digit < 10; ++digit) {
                LineBuilder line;
                line << NumberedLabels[label] << static_cast<int32_t>(digit) << ") "
                     << DigitMeanings[digit];
                // The text is copied into a string because the builder ends with this pass of the
                // loop.
                made[label][digit] = line.View();
            }
        }
        return made;
    }();
    out.AddLine(lines[static_cast<size_t>(which)][static_cast<size_t>(n)]);
}

} // namespace

// For 15.08.1990 the first number is 33 and the second 6, so the life numbers are 6, 5 (8 + 6 =
// 14) and 3 (15 + 6 = 21).
CharacterChoices ChooseCharacter(const BirthDate& birth, const BirthNumbers& numbers,
                                 const DigitSquare& square, CalendarDate today) {
    CharacterChoices c;
    c.Lives = square.LivesNumber;
    c.LineSums = square.LineSums;
    // Entry 0, the count of zeros, is skipped, so the count of digit d lands at index d - 1.
    std::copy(square.DigitCounts.begin() + 1, square.DigitCounts.end(), c.DigitCounts.begin());
    c.Contradiction = numbers.ThirdNegative ? 1 : 0;
    const int32_t second = numbers.SecondNumber;
    c.LifeNumbers = {second, ReduceDigits(birth.Month + second, 3),
                     ReduceDigits(birth.Day + second, 3)};
    // Today's date enters the choices here alone; the other values stay the same from day to day.
    const Plans plans = PlanNumbers(birth.Day, birth.Month, today);
    c.Plans = {plans.YearPlanNumber, plans.MonthPlanNumber, plans.DayPlanNumber};
    return c;
}

void WriteLivesPart(ReportWriter& out, int32_t lives) {
    LineBuilder line;
    line << LivesPrefix << lives << LivesSuffix;
    out.AddLine(line.View());
    out.AddLine({});
}

void WriteLineSumsPart(ReportWriter& out, const std::array<int32_t, 6>& sums) {
    for (size_t i = 0; i < LineSumLabels.size(); ++i) {
        out.AddBar(LineSumLabels[i], sums[i]);
    }
    out.AddLine({});
}

// Index 0 belongs to the digit 1, matching the shifted copy made in ChooseCharacter.
void WriteDigitCountsPart(ReportWriter& out, const std::array<int32_t, 9>& counts) {
    for (size_t i = 0; i < DigitCountLabels.size(); ++i) {
        out.AddBar(DigitCountLabels[i], counts[i]);
    }
    out.AddLine({});
}

void WriteContradictionPart(ReportWriter& out, int32_t contradiction) {
    LineBuilder line;
    // Any value but zero selects the second word, which keeps the index within the two entries.
    line << ContradictionLabel << ContradictionWords[contradiction != 0 ? 1 : 0];
    out.AddLine(line.View());
    out.AddLine({});
}

// Expects the order of LifeNumbers: the second number, then the ones reduced from month and day.
void WriteLifeNumbersPart(ReportWriter& out, const std::array<int32_t, 3>& numbers) {
    AddNumbered(out, Numbered::Goal, numbers[0]);
    AddNumbered(out, Numbered::Task, numbers[1]);
    AddNumbered(out, Numbered::Condition, numbers[2]);
    out.AddLine({});
}

// Expects the year, month and day plans in the order ChooseCharacter stores them.
void WritePlansPart(ReportWriter& out, const std::array<int32_t, 3>& plans) {
    AddNumbered(out, Numbered::YearPlan, plans[0]);
    AddNumbered(out, Numbered::MonthPlan, plans[1]);
    AddNumbered(out, Numbered::DayPlan, plans[2]);
    out.AddLine({});
}

} // namespace vorselin
