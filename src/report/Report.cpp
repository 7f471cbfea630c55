// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/Report.h"

#include "report/BirthNumbers.h"
#include "report/DayPlansSection.h"
#include "report/ReportWriter.h"

#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

namespace vorselin {

namespace {

using Names = std::span<const std::string_view>;

// A part written from one value of the choices (Group's Field): its key is exactly what its
// writer reads, and each 32-bit value of it has a name.
template <auto Group, auto Field, auto WritePart, const auto& ValueNames>
constexpr ReportPlanEntry FromValue(ReportSection section, std::string_view name) {
    using Value = std::remove_cvref_t<decltype(std::declval<ReportChoices>().*Group.*Field)>;
    // No padding: equal values have equal bytes.
    static_assert(std::has_unique_object_representations_v<Value>);
    // Compares bytes, so it holds only while the names match the 32-bit values in number: three
    // names need a value of 12 bytes. It cannot see a wrong order, so a name list must be kept in
    // step with the members by hand.
    static_assert(sizeof(Value) == ValueNames.size() * sizeof(int32_t), "a name for each value");
    // The lambdas capture nothing, as the group, the field and the writer are template arguments.
    // The key is a view of the bytes inside the ReportChoices passed in, not a copy, and is valid
    // only as long as that object is.
    return {
        section,
        name,
        ValueNames,
        false,
        [](const ReportChoices& c) { return std::as_bytes(std::span(&((c.*Group).*Field), 1)); },
        [](ReportWriter& out, const ReportInputs& in) {
            // The writer is handed the same member that the key covers and nothing else of the
            // inputs, which is what keeps the key complete. A writer that needs more must get it
            // through its choices.
            WritePart(out, (in.Choices.*Group).*Field);
        }};
}

// The key of a part that nothing decides: always the same text.
std::span<const std::byte> Fixed(const ReportChoices&) {
    // An empty key also means no values: MakeReportModel records such a part with an empty list.
    return {};
}

// A blank line above the title.
constexpr ReportPlanEntry TopLine{ReportSection::TopLine,
                                  "topLine",
                                  {},
                                  false,
                                  Fixed,
                                  [](ReportWriter& out, const ReportInputs&) { out.AddLine({}); }};

constexpr ReportPlanEntry Title{
    ReportSection::Title, "title", {}, false, Fixed, [](ReportWriter& out, const ReportInputs&) {
        out.AddHeading(ReportTitle);
        out.AddLine({});
    }};

constexpr std::array<std::string_view, 1> DayPlansValues{"dayPlusMonth"};
// The day plans are the same whenever the birth day plus month is, on one today.
constexpr ReportPlanEntry DayPlans{
    ReportSection::DayPlans,
    "dayPlans",
    DayPlansValues,
    true,
    [](const ReportChoices& c) { return std::as_bytes(std::span(&c.DayPlusMonth, 1)); },
    [](ReportWriter& out, const ReportInputs& in) {
        // Unlike the parts made by FromValue, this writer gets the birth date and the days
        // themselves, not the value in the key. It must go on using no more of the birth date than
        // day plus month: 1.05 and 2.04 share the key 6 and so must share the text.
        WriteDayPlansSection(out, in.Birth, in.Days);
    }};

using Section = ReportSection;
// Short names for the first template argument of FromValue, each choosing the group of
// ReportChoices that a part's field belongs to.
constexpr auto Character = &ReportChoices::Character;
constexpr auto Harmony = &ReportChoices::Harmony;
constexpr auto NextLife = &ReportChoices::NextLife;

// The names of each part's values, in the order of its choices' members.
constexpr std::array<std::string_view, 1> LivesValues{"lives"};
// One name for each line sum, in the order the sums are stored; swapping two names would still
// compile but label the values wrongly.
constexpr std::array<std::string_view, 6> LineSumsValues{
    "will", "feelings", "foresight", "spirituality", "practicality", "learning"};
constexpr std::array<std::string_view, 9> DigitCountsValues{
    "ones", "twos", "threes", "fours", "fives", "sixes", "sevens", "eights", "nines"};
constexpr std::array<std::string_view, 1> ContradictionValues{"thirdNegative"};
constexpr std::array<std::string_view, 3> LifeNumbersValues{"goal", "task", "condition"};
constexpr std::array<std::string_view, 3> PlansValues{"yearPlan", "monthPlan", "dayPlan"};
constexpr std::array<std::string_view, 5> HarmonyFirstValues{"ones", "energy", "twos", "threes",
                                                             "fours"};
constexpr std::array<std::string_view, 5> HarmonySecondValues{"fives", "sixes", "sevens", "eights",
                                                              "nines"};
constexpr std::array<std::string_view, 1> QualitiesValues{"qualities"};
constexpr std::array<std::string_view, 4> ThisLifeValues{"section", "shown", "dayRange", "column"};
constexpr std::array<std::string_view, 6> NextLifeValues{"shown", "sideA",       "nextYear",
                                                         "code",  "monthLetter", "position"};

// The order here is the order of the parts in the report, for WriteReport and MakeReportModel
// alike, since both walk this one plan. The array's size follows from its entries, so a new part
// needs only its line here, besides its choices, names and writer.
constexpr std::array Plan{
    TopLine,
    Title,
    FromValue<Character, &CharacterChoices::Lives, WriteLivesPart, LivesValues>(Section::Character,
                                                                                "lives"),
    FromValue<Character, &CharacterChoices::LineSums, WriteLineSumsPart, LineSumsValues>(
        Section::Character, "lineSums"),
    FromValue<Character, &CharacterChoices::DigitCounts, WriteDigitCountsPart, DigitCountsValues>(
        Section::Character, "digitCounts"),
    FromValue<Character, &CharacterChoices::Contradiction, WriteContradictionPart,
              ContradictionValues>(Section::Character, "contradiction"),
    FromValue<Character, &CharacterChoices::LifeNumbers, WriteLifeNumbersPart, LifeNumbersValues>(
        Section::Character, "lifeNumbers"),
    FromValue<Character, &CharacterChoices::Plans, WritePlansPart, PlansValues>(Section::Character,
                                                                                "plans"),
    FromValue<Harmony, &HarmonyChoices::First, WriteHarmonyFirstPart, HarmonyFirstValues>(
        Section::Harmony, "harmonyFirst"),
    FromValue<Harmony, &HarmonyChoices::Second, WriteHarmonySecondPart, HarmonySecondValues>(
        Section::Harmony, "harmonySecond"),
    FromValue<Harmony, &HarmonyChoices::Qualities, WriteQualitiesPart, QualitiesValues>(
        Section::Harmony, "qualities"),
    // Both write nothing from 2000 on.
    FromValue<NextLife, &NextLifeChoices::This, WriteThisLifePart, ThisLifeValues>(
        Section::NextLife, "thisLife"),
    FromValue<NextLife, &NextLifeChoices::Next, WriteNextLifePart, NextLifeValues>(
        Section::NextLife, "nextLife"),
    DayPlans,
};

// Indexed by the enumerator's value, so the names must stand in the order of ReportSection. A
// missing name would still compile and leave an empty one at the end.
constexpr std::array<std::string_view, ReportSectionCount> SectionNames{
    "topLine", "title", "character", "harmony", "nextLife", "dayPlans"};

} // namespace

// Makes the decisions for the whole report before a line is written. ComputeBirthNumbers has to
// run first, as it fills the numbers and the square that the choosers read. Today reaches only the
// character choices; the day plans get their days when they are written.
ReportChoices ChooseReport(const BirthDate& birth, CalendarDate today) {
    BirthNumbers numbers;
    DigitSquare square;
    ComputeBirthNumbers(birth, numbers, square);
    // DayPlusMonth is the whole key of the day plans: 29.12.1975 gives 41.
    return {.Character = ChooseCharacter(birth, numbers, square, today),
            .Harmony = ChooseHarmony(birth, numbers),
            .NextLife = ChooseNextLife(birth),
            .DayPlusMonth = int32_t{birth.Day} + int32_t{birth.Month}};
}

// The view is of a constant that lives as long as the program, so callers may keep it and pointers
// to its entries.
std::span<const ReportPlanEntry> ReportPlan() {
    return Plan;
}

// The section is used as an index without a check, so it must be one of the enumerators that
// SectionNames covers.
std::string_view SectionName(ReportSection section) {
    return SectionNames[static_cast<size_t>(section)];
}

// Today is taken from days, so that the choices and the day plans rest on the same day. The
// choices stay in this frame until the walk is over, as the entries read from them.
void WriteReport(ReportWriter& out, const BirthDate& birth, const PlanDays& days) {
    const ReportChoices choices = ChooseReport(birth, days.Today());
    WalkPlan({birth, days, choices},
             [&](const ReportPlanEntry& entry, const ReportInputs& in) { entry.Write(out, in); });
}

} // namespace vorselin

namespace vorselin {

// Goes the same way as WriteReport, but writes into the model's own lines and notes for each part
// its entry, its values and its range of lines. What the model held before is dropped first, so
// one model can serve many reports and reuse its memory.
void MakeReportModel(ReportModel& model, const BirthDate& birth, const PlanDays& days) {
    model.Lines.Clear();
    model.Parts.clear();
    const ReportChoices choices = ChooseReport(birth, days.Today());
    WalkPlan({birth, days, choices}, [&](const ReportPlanEntry& entry, const ReportInputs& in) {
        const std::span<const std::byte> key = entry.Key(choices);
        // The key's bytes are read back as the 32-bit values they were made from, so 24 bytes give
        // six values. They are copied because the key points into choices, which ends with this
        // call while the model lives on.
        std::vector<int32_t> values(key.size() / sizeof(int32_t));
        // An empty key may have no data pointer, which memcpy must not be given.
        if (!values.empty()) {
            std::memcpy(values.data(), key.data(), values.size() * sizeof(int32_t));
        }
        // The range runs from first up to but not including the line count after writing. A part
        // that writes nothing is still recorded, with both ends equal, as happens to the next life
        // from 2000 on.
        const size_t first = model.Lines.size();
        entry.Write(model.Lines, in);
        // The model keeps the entry's address, so entry has to be the plan's own element and not a
        // copy made for the walk.
        model.Parts.push_back({&entry, std::move(values), first, model.Lines.size()});
    });
}

} // namespace vorselin
