// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/Report.h"

#include "report/BirthNumbers.h"
#include "report/DayPlansSection.h"
#include "report/ReportWriter.h"

#include <array>
#include <type_traits>

namespace vorselin {

namespace {

// A part written from one value of the choices (Group's Field): its key is exactly what its
// writer reads.
template <auto Group, auto Field, auto WritePart>
constexpr ReportPlanEntry FromValue(ReportSection section) {
    return {section, false,
            [](const ReportChoices& c) {
                const auto& value = (c.*Group).*Field;
                using Value = std::remove_cvref_t<decltype(value)>;
                // No padding: equal values have equal bytes.
                static_assert(std::has_unique_object_representations_v<Value>);
                return std::as_bytes(std::span(&value, 1));
            },
            [](ReportWriter& out, const ReportInputs& in) {
                WritePart(out, (in.Choices.*Group).*Field);
            }};
}

// The key of a part that nothing decides: always the same text.
std::span<const std::byte> Fixed(const ReportChoices&) {
    static constexpr int32_t None = 0;
    return std::as_bytes(std::span(&None, 1));
}

constexpr ReportPlanEntry Title{ReportSection::Title, false, Fixed,
                                [](ReportWriter& out, const ReportInputs&) {
                                    out.AddHeading(ReportTitle);
                                    out.AddLine({});
                                }};

// A blank line above the title.
constexpr ReportPlanEntry TopLine{ReportSection::TopLine, false, Fixed,
                                  [](ReportWriter& out, const ReportInputs&) { out.AddLine({}); }};

// The day plans are the same whenever the birth day plus month is, on one today.
constexpr ReportPlanEntry DayPlans{
    ReportSection::DayPlans, true,
    [](const ReportChoices& c) { return std::as_bytes(std::span(&c.DayPlusMonth, 1)); },
    [](ReportWriter& out, const ReportInputs& in) {
        WriteDayPlansSection(out, in.Birth, in.Days);
    }};

using Section = ReportSection;
constexpr auto Character = &ReportChoices::Character;
constexpr auto Harmony = &ReportChoices::Harmony;
constexpr auto NextLife = &ReportChoices::NextLife;

constexpr std::array Plan{
    TopLine,
    Title,
    FromValue<Character, &CharacterChoices::Lives, WriteLivesPart>(Section::Character),
    FromValue<Character, &CharacterChoices::LineSums, WriteLineSumsPart>(Section::Character),
    FromValue<Character, &CharacterChoices::DigitCounts, WriteDigitCountsPart>(Section::Character),
    FromValue<Character, &CharacterChoices::Contradiction, WriteContradictionPart>(
        Section::Character),
    FromValue<Character, &CharacterChoices::LifeNumbers, WriteLifeNumbersPart>(Section::Character),
    FromValue<Character, &CharacterChoices::Plans, WritePlansPart>(Section::Character),
    FromValue<Harmony, &HarmonyChoices::First, WriteHarmonyFirstPart>(Section::Harmony),
    FromValue<Harmony, &HarmonyChoices::Second, WriteHarmonySecondPart>(Section::Harmony),
    FromValue<Harmony, &HarmonyChoices::Qualities, WriteQualitiesPart>(Section::Harmony),
    // Both write nothing from 2000 on.
    FromValue<NextLife, &NextLifeChoices::This, WriteThisLifePart>(Section::NextLife),
    FromValue<NextLife, &NextLifeChoices::Next, WriteNextLifePart>(Section::NextLife),
    DayPlans,
};

} // namespace

ReportChoices ChooseReport(const BirthDate& birth, CalendarDate today) {
    BirthNumbers numbers;
    DigitSquare square;
    ComputeBirthNumbers(birth, numbers, square);
    return {ChooseCharacter(birth, numbers, square, today), ChooseHarmony(birth, numbers),
            ChooseNextLife(birth), int32_t{birth.Day} + int32_t{birth.Month}};
}

std::span<const ReportPlanEntry> ReportPlan() {
    return Plan;
}

void WriteSection(ReportWriter& out, const ReportInputs& in, ReportSection section) {
    WalkPlan(in, [&](const ReportPlanEntry& entry, const ReportInputs& inputs) {
        if (entry.Section == section) {
            entry.Write(out, inputs);
        }
    });
}

void WriteReport(ReportWriter& out, const BirthDate& birth, const PlanDays& days) {
    const ReportChoices choices = ChooseReport(birth, days.Today());
    WalkPlan({birth, days, choices},
             [&](const ReportPlanEntry& entry, const ReportInputs& in) { entry.Write(out, in); });
}

} // namespace vorselin
