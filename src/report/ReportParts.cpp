// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/ReportParts.h"

#include "report/BirthNumbers.h"
#include "report/Report.h"
#include "report/ReportWriter.h"

#include <type_traits>

namespace vorselin {

namespace {

void WriteTitleAndLivesPart(ReportWriter& out, int32_t lives) {
    out.AddHeading(ReportTitle);
    out.AddLine({});
    WriteLivesPart(out, lives);
}

// One switch gives each part its value and its writer, so that the key is exactly what the
// writer reads.
template <class Each> void ForPart(const ReportChoices& c, ReportPart part, Each&& each) {
    switch (part) {
    case ReportPart::TitleAndLives:
        return each(c.Character.Lives, WriteTitleAndLivesPart);
    case ReportPart::LineSums:
        return each(c.Character.LineSums, WriteLineSumsPart);
    case ReportPart::DigitCounts:
        return each(c.Character.DigitCounts, WriteDigitCountsPart);
    case ReportPart::Contradiction:
        return each(c.Character.Contradiction, WriteContradictionPart);
    case ReportPart::LifeNumbers:
        return each(c.Character.LifeNumbers, WriteLifeNumbersPart);
    case ReportPart::Plans:
        return each(c.Character.Plans, WritePlansPart);
    case ReportPart::HarmonyFirst:
        return each(c.Harmony.First, WriteHarmonyFirstPart);
    case ReportPart::HarmonySecond:
        return each(c.Harmony.Second, WriteHarmonySecondPart);
    case ReportPart::Qualities:
        return each(c.Harmony.Qualities, WriteQualitiesPart);
    case ReportPart::ThisLife:
        return each(c.NextLife.This, WriteThisLifePart);
    case ReportPart::NextLife:
        return each(c.NextLife.Next, WriteNextLifePart);
    }
}

} // namespace

ReportChoices ChooseReport(const BirthDate& birth, CalendarDate today) {
    BirthNumbers numbers;
    DigitSquare square;
    ComputeBirthNumbers(birth, numbers, square);
    return {ChooseCharacter(birth, numbers, square, today), ChooseHarmony(birth, numbers),
            ChooseNextLife(birth)};
}

void WritePart(ReportWriter& out, const ReportChoices& choices, ReportPart part) {
    ForPart(choices, part, [&](const auto& value, auto write) { write(out, value); });
}

std::span<const std::byte> PartKey(const ReportChoices& choices, ReportPart part) {
    std::span<const std::byte> key;
    ForPart(choices, part, [&](const auto& value, auto /*write*/) {
        using Value = std::remove_cvref_t<decltype(value)>;
        // No padding: equal values have equal bytes.
        static_assert(std::has_unique_object_representations_v<Value>);
        key = std::as_bytes(std::span(&value, 1));
    });
    return key;
}

} // namespace vorselin
