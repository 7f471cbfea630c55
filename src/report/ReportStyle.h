// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorselin {

enum class LineKind : uint8_t { Plain, Heading, Bar };

// The report's look, once for the view, the RTF, the PDF and the page: centred bold dark-blue
// headings, green stars, every paragraph indented, a monospace face.
inline constexpr uint32_t HeadingRgb = 0x00009A; // RGB (0, 0, 154)
inline constexpr uint32_t BarRgb = 0x008800;     // RGB (0, 136, 0)
inline constexpr int ReportIndentPoints = 10;
inline constexpr std::string_view ReportFontFamily = "Courier New";
inline constexpr double ReportFontPointSize = 10.0;

// How a line of a kind looks: its paragraph's alignment and indent, its text's colour (none:
// the paper's text colour) and weight, and the colour of a bar's stars.
struct LineStyle {
    LineKind Kind;
    std::string_view Name; // as the page and JSON name the kind
    bool Centred;
    int IndentPoints;
    std::optional<uint32_t> Rgb;
    bool Bold;
    std::optional<uint32_t> StarsRgb;
    bool Outline; // a heading of the document's outline (for assistive technology)
};

// By LineKind: what the Qt document, the RTF and the page draw each line with.
inline constexpr std::array<LineStyle, 3> LineStyles{{
    {LineKind::Plain, "plain", false, ReportIndentPoints, std::nullopt, false, std::nullopt, false},
    {LineKind::Heading, "heading", true, ReportIndentPoints, HeadingRgb, true, std::nullopt, true},
    {LineKind::Bar, "bar", false, ReportIndentPoints, std::nullopt, false, BarRgb, false},
}};

constexpr const LineStyle& StyleOf(LineKind kind) {
    return LineStyles[static_cast<size_t>(kind)];
}

constexpr bool StylesInKindOrder() {
    for (size_t i = 0; i < LineStyles.size(); ++i) {
        if (static_cast<size_t>(LineStyles[i].Kind) != i) {
            return false;
        }
    }
    return true;
}
static_assert(StylesInKindOrder(), "LineStyles is indexed by LineKind");

} // namespace vorselin
