// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The report but for its day plans as a row of parts, each written from the few values that
// decide its text. Equal values are equal texts whatever the date, so a caller that keeps the
// texts it has (the web page) knows most parts of a report by their values alone.

#include "report/BirthDate.h"
#include "report/CharacterSection.h"
#include "report/HarmonySection.h"
#include "report/NextLifeSection.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vorselin {

class ReportWriter;

enum class ReportPart : uint8_t {
    TitleAndLives, // the heading, a blank line, the lives and a blank line
    LineSums,
    DigitCounts,
    Contradiction,
    LifeNumbers,
    Plans,
    HarmonyFirst,
    HarmonySecond,
    Qualities,
    ThisLife,
    NextLife,
};
inline constexpr size_t ReportPartCount = 11;

struct ReportChoices {
    CharacterChoices Character;
    HarmonyChoices Harmony;
    NextLifeChoices NextLife;
};

ReportChoices ChooseReport(const BirthDate& birth, CalendarDate today);

// The part written from its values alone, and those values' bytes: the same bytes, the same
// text.
void WritePart(ReportWriter& out, const ReportChoices& choices, ReportPart part);
std::span<const std::byte> PartKey(const ReportChoices& choices, ReportPart part);

} // namespace vorselin
