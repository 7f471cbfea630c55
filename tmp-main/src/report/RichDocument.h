// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/ReportStyle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorselin {

class PlainReportWriter;

inline constexpr int ReportIndentTwips = ReportIndentPoints * 20;

// A styled document as the report view holds it, for the RTF writer: the desktop program
// builds it from the view (so a changed font is kept), the command line from the report lines.
struct RichRun {
    std::string Text; // UTF-8, no line breaks
    std::string Family;
    double PointSize = ReportFontPointSize;
    std::optional<uint32_t> Rgb; // 0xRRGGBB; empty: the automatic text colour
    bool Bold = false;
};

struct RichParagraph {
    bool Centered = false;
    int LeftIndentTwips = ReportIndentTwips;
    std::vector<RichRun> Runs; // empty: a blank line
};

// A sheet of paper, in twips; word processors open a document that names none on their own
// default, often US Letter.
struct PaperSize {
    int WidthTwips;
    int HeightTwips;
};
inline constexpr PaperSize A4Paper{11906, 16838};     // 210 x 297 mm
inline constexpr PaperSize LetterPaper{12240, 15840}; // 8.5 x 11 in

struct RichDocument {
    std::vector<RichParagraph> Paragraphs;
    std::optional<PaperSize> Paper; // empty: the document names no paper
};

// The report lines as the view shows them in its own font: headings centred, bold and dark
// blue, stars green, a carriage return inside a text starting a new paragraph.
RichDocument RichDocumentFromReport(const PlainReportWriter& report, std::string_view family,
                                    double pointSize);

} // namespace vorselin
