// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The report's plan: its parts in their fixed order, each with its section, the values that
// decide its text and its writer. WriteReport and the kept parts (ReportParts) walk it in
// order. Equal values are equal texts whatever the date, so a caller that keeps the texts it
// has knows most parts of a report by their values alone.

#include "report/BirthDate.h"
#include "report/CharacterSection.h"
#include "report/HarmonySection.h"
#include "report/NextLifeSection.h"
#include "report/PlainReportWriter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vorselin {

class PlanDays;
class ReportWriter;

inline constexpr std::string_view ReportTitle = " -----------  ТАРАМОНДА  ----------";

// The values that decide each part's text. No member has a default, and ChooseReport names
// each one: a member it misses is a compile error (-Wmissing-field-initializers).
struct ReportChoices {
    CharacterChoices Character;
    HarmonyChoices Harmony;
    NextLifeChoices NextLife;
    int32_t DayPlusMonth; // the day plans' (with today's dates)
};

ReportChoices ChooseReport(const BirthDate& birth, CalendarDate today);

// What a part is written from.
struct ReportInputs {
    const BirthDate& Birth;
    const PlanDays& Days;
    const ReportChoices& Choices;
};

enum class ReportSection : uint8_t { TopLine, Title, Character, Harmony, NextLife, DayPlans };
inline constexpr size_t ReportSectionCount = 6;

// As a program reading the report's parts names a section: "character".
std::string_view SectionName(ReportSection section);

struct ReportPlanEntry {
    ReportSection Section;
    // The part's name ("lifeNumbers"), unique in the plan, and the names of the values that
    // decide its text, one for each 32-bit value of its key, in their order.
    std::string_view Name;
    std::span<const std::string_view> ValueNames;
    // Its text holds today's dates too, which its values do not.
    bool TodayText;
    // The bytes of the values that decide its text: the same bytes, the same text.
    std::span<const std::byte> (*Key)(const ReportChoices& choices);
    void (*Write)(ReportWriter& out, const ReportInputs& in);
};

// The parts in the order WriteReport writes them.
std::span<const ReportPlanEntry> ReportPlan();

// The parts in order, each given to visit with the inputs it is written from.
template <class Visit> void WalkPlan(const ReportInputs& in, Visit&& visit) {
    for (const ReportPlanEntry& entry : ReportPlan()) {
        visit(entry, in);
    }
}

// The whole report for a date of birth, in its fixed order, on the today of days. The writer
// is expected to be empty; the caller owns hiding, clearing and showing its view.
void WriteReport(ReportWriter& out, const BirthDate& birth, const PlanDays& days);

// A report as one value: its lines with their kinds, and its parts in the plan's order, each
// with its row (section, name, the names of its values), the values that chose its text and
// where its lines stand. A part may have no lines (the next lives from 2000 on).
struct ReportModel {
    struct Part {
        const ReportPlanEntry* Row;
        std::vector<int32_t> Values; // as Row->ValueNames names them
        size_t FirstLine;
        size_t EndLine;
    };
    PlainReportWriter Lines;
    std::vector<Part> Parts;
};

// The report of WriteReport made as a ReportModel, into model (emptied first).
void MakeReportModel(ReportModel& model, const BirthDate& birth, const PlanDays& days);

// Each line of part as printed, visit(kind, text, stars): a carriage return inside a line's
// text starts a printed line of its own, of the same kind, whose stars stay with the last.
template <class Visit>
void ForEachPrintedLine(const ReportModel& model, const ReportModel::Part& part, Visit&& visit) {
    for (size_t i = part.FirstLine; i < part.EndLine; ++i) {
        const LineKind kind = model.Lines.Kind(i);
        std::string_view text = model.Lines.Text(i);
        for (size_t cr; (cr = text.find('\r')) != std::string_view::npos;) {
            visit(kind, text.substr(0, cr), int32_t{0});
            text.remove_prefix(cr + 1);
        }
        visit(kind, text, model.Lines.Stars(i));
    }
}

} // namespace vorselin
