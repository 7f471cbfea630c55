// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/ReportStyle.h"
#include "report/ReportWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vorselin {

// Collects a report as lines in one buffer (no allocation per line once warmed up), for the
// command line, the tests and the benchmarks. A text keeps its inner carriage returns;
// PlainText turns them into line ends like every other.
class PlainReportWriter final : public ReportWriter {
  public:
    void AddLine(std::string_view text) override;
    void AddHeading(std::string_view text) override;
    void AddBar(std::string_view label, int32_t n) override;
    void AddLines(std::span<const std::string_view> lines) override;
    void AddLineBlock(std::string_view block, std::span<const uint32_t> lengths) override;

    // Forgets the lines, keeps the memory.
    void Clear();

    size_t size() const { return FCount; }
    std::string_view Text(size_t i) const {
        return {FText.get() + FLines[i].Offset, FLines[i].Length};
    }
    LineKind Kind(size_t i) const { return FLines[i].Kind; }
    // For a bar: the number of stars at the end of its text (0 when n <= 0).
    int32_t Stars(size_t i) const { return FLines[i].Stars; }

    // Every line (and every carriage return inside one) ended by eol.
    std::string PlainText(std::string_view eol) const;
    void AppendPlainText(std::string& out, std::string_view eol) const;

  private:
    struct Span {
        uint32_t Offset;
        uint32_t Length;
        LineKind Kind;
        int32_t Stars;
    };
    void Append(std::string_view text, std::string_view more, LineKind kind, int32_t stars);
    void AppendGrowing(std::string_view text, std::string_view more, LineKind kind, int32_t stars);
    void Grow(size_t bytes);

    // The texts end to end, each followed by a line feed, and where each line stands in them.
    // A report is a hundred short lines, so appending one is kept to a check of the room and
    // a bare copy, and its plain text is mostly one copy of the buffer. Clear keeps the room
    // for the next report.
    std::unique_ptr<char[]> FText;
    size_t FTextRoom = 0;
    size_t FUsed = 0;
    std::unique_ptr<Span[]> FLines;
    size_t FLineRoom = 0;
    size_t FCount = 0;
};

} // namespace vorselin
