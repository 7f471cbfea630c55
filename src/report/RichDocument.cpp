// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/RichDocument.h"

#include "report/PlainReportWriter.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace vorselin {
namespace {

// One styled piece of a report line before it is cut at its carriage returns.
struct Piece {
    std::string_view Text;
    std::optional<uint32_t> Rgb;
    bool Bold;
};

void AddParagraphs(RichDocument& doc, bool centered, int indentTwips,
                   std::initializer_list<Piece> pieces, std::string_view family, double pointSize) {
    doc.Paragraphs.push_back({centered, indentTwips, {}});
    for (const Piece& piece : pieces) {
        std::string_view text = piece.Text;
        while (true) {
            const size_t cr = text.find('\r');
            const std::string_view part = text.substr(0, cr);
            if (!part.empty()) {
                doc.Paragraphs.back().Runs.push_back(
                    {std::string(part), std::string(family), pointSize, piece.Rgb, piece.Bold});
            }
            if (cr == std::string_view::npos)
                break;
            // A carriage return starts a new paragraph that keeps the attributes.
            doc.Paragraphs.push_back({centered, indentTwips, {}});
            text.remove_prefix(cr + 1);
        }
    }
}

} // namespace

RichDocument RichDocumentFromReport(const PlainReportWriter& report, std::string_view family,
                                    double pointSize) {
    RichDocument doc;
    doc.Paragraphs.reserve(report.size());
    for (size_t i = 0; i < report.size(); ++i) {
        const std::string_view text = report.Text(i);
        const LineStyle& style = StyleOf(report.Kind(i));
        // A bar's stars end its text; other lines have none.
        const size_t stars =
            std::min(static_cast<size_t>(std::max(report.Stars(i), 0)), text.size());
        const size_t label = text.size() - stars;
        AddParagraphs(doc, style.Centred, style.IndentPoints * 20,
                      {{text.substr(0, label), style.Rgb, style.Bold},
                       {text.substr(label), style.StarsRgb, style.Bold}},
                      family, pointSize);
    }
    return doc;
}

} // namespace vorselin
