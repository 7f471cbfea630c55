// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DayPlansSection.h"

#include "report/PlanNumbers.h"
#include "report/ReportWriter.h"

namespace vorselin {

// Prepares the text of the day plans once for every sum of birth day and month, then hands out
// slices of it by birth date. The constructor fills the dates and line starts first, since making
// a line reads both, and cuts the views last. The section writer passes on a whole prepared block
// with its line lengths, and makes the lines one by one when the sum has no block.
constexpr std::array<std::string_view, 7> WeekdayAbbreviations{
    "вс", "пн", "вт", "ср", "чт", "пт", "сб",
};

PlanDays::PlanDays(CalendarDate today, const DateFormatter& formatDate) : FToday(today) {
    FHeading = " Планы на (сегодня - ";
    FHeading += formatDate(today);
    FHeading += "):";
    for (size_t k = 0; k < Days; ++k) {
        FDates[k] = AddDays(today, static_cast<int>(k));
        std::string& start = FStarts[k];
        start = ' ';
        start += formatDate(FDates[k]);
        start += ' ';
        start += WeekdayAbbreviations[WeekdayIndex(FDates[k])];
        start += ": (";
    }
    std::vector<size_t> starts;
    for (int32_t sum = MinSum; sum <= MaxSum; ++sum) {
        FSumStarts.push_back(FText.size());
        for (size_t k = 0; k < Days; ++k) {
            starts.push_back(FText.size());
            FText += MakeLine(sum, k);
            // Measured before the line feed is added, so a length covers the line alone, in bytes.
            FLengths.push_back(static_cast<uint32_t>(FText.size() - starts.back()));
            FText += '\n';
        }
    }
    // One entry past the last sum, so that Block can take the end of any sum's text from the next
    // entry.
    FSumStarts.push_back(FText.size());
    // Views are made only once FText is complete: appending may move its buffer and would leave
    // earlier views dangling.
    for (size_t i = 0; i < starts.size(); ++i) {
        FLines.emplace_back(FText.data() + starts[i], FLengths[i]);
    }
}

std::string PlanDays::MakeLine(int32_t sum, size_t k) const {
    // PlanNumbers adds the birth day and month before anything else: the sum stands for both.
    // The day plan number is always 1..9, so its last digit is the number itself.
    const int32_t digit = PlanNumbers(sum, 0, FDates[k]).DayPlanNumber % 10;
    std::string line = FStarts[k];
    line += static_cast<char>('0' + digit);
    line += ") ";
    line += DigitMeanings[static_cast<size_t>(digit)];
    return line;
}

std::span<const std::string_view> PlanDays::Lines(const BirthDate& birth) const {
    const int32_t sum = int32_t{birth.Day} + int32_t{birth.Month};
    if (sum < MinSum || sum > MaxSum) {
        return {};
    }
    // Each sum owns 31 entries in a row: 15 March gives sum 18, index 16, and so entries 496 to
    // 526.
    return std::span(FLines).subspan(static_cast<size_t>(sum - MinSum) * Days, Days);
}

std::string_view PlanDays::Block(const BirthDate& birth) const {
    const int32_t sum = int32_t{birth.Day} + int32_t{birth.Month};
    if (sum < MinSum || sum > MaxSum) {
        return {};
    }
    const auto i = static_cast<size_t>(sum - MinSum);
    // The slice runs up to the next sum's start, so it includes the line feed after its last line.
    return std::string_view(FText).substr(FSumStarts[i], FSumStarts[i + 1] - FSumStarts[i]);
}

std::span<const uint32_t> PlanDays::Lengths(const BirthDate& birth) const {
    const int32_t sum = int32_t{birth.Day} + int32_t{birth.Month};
    if (sum < MinSum || sum > MaxSum) {
        return {};
    }
    return std::span(FLengths).subspan(static_cast<size_t>(sum - MinSum) * Days, Days);
}

// Needs no range check on the sum, as MakeLine computes from it and looks up no prepared line.
std::string PlanDays::Line(const BirthDate& birth, int k) const {
    return MakeLine(int32_t{birth.Day} + int32_t{birth.Month}, static_cast<size_t>(k));
}

void WriteDayPlansSection(ReportWriter& out, const BirthDate& birth, const PlanDays& days) {
    out.AddLine(days.Heading());
    const std::span<const uint32_t> lengths = days.Lengths(birth);
    // Empty lengths can only mean a sum outside the prepared range, since a prepared one has 31.
    if (!lengths.empty()) {
        out.AddLineBlock(days.Block(birth), lengths);
        return;
    }
    for (int k = 0; k < PlanDays::Days; ++k) {
        out.AddLine(days.Line(birth, k));
    }
}

} // namespace vorselin
