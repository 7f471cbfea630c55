// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/RichDocument.h"

#include "report/PlainReportWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vorselin {
namespace {

// Only what differs from run to run is kept here; family, size and indent are the same for the
// whole document and are compared with constants in the loop. A run that must carry no colour of
// its own has nullopt in Rgb.
struct Run {
    std::string Text;
    std::optional<uint32_t> Rgb;
    bool Bold;
};
struct Paragraph {
    bool Centered;
    std::vector<Run> Runs;
};

TEST(RichDocumentFromReport, StylesLinesAsTheViewShowsThem) {
    PlainReportWriter report;
    report.AddHeading("Характер");
    report.AddLine("");
    report.AddBar("Энергия: ", 3);
    report.AddBar("Пусто: ", 0);
    report.AddBar("", 2);
    report.AddLine("раз\rдва\r");
    report.AddHeading("Верх\rНиз");

    // Seven calls give ten paragraphs. A carriage return splits a line, so "раз\rдва\r" gives
    // three, the last one empty, and the two-part heading gives two that both stay centred and
    // bold. A bar is split into a label run and a coloured star run, and whichever of them has no
    // text is left out.
    const std::vector<Paragraph> expected = {
        {true, {{"Характер", HeadingRgb, true}}},
        {false, {}},
        {false, {{"Энергия: ", std::nullopt, false}, {"***", BarRgb, false}}},
        {false, {{"Пусто: ", std::nullopt, false}}},
        {false, {{"**", BarRgb, false}}},
        {false, {{"раз", std::nullopt, false}}},
        {false, {{"два", std::nullopt, false}}},
        {false, {}},
        {true, {{"Верх", HeadingRgb, true}}},
        {true, {{"Низ", HeadingRgb, true}}},
    };
    const RichDocument doc = RichDocumentFromReport(report, "Liberation Mono", 11.5);
    // Fatal, because the loop indexes both lists with the same p; the run counts below are
    // asserted for the same reason.
    ASSERT_EQ(doc.Paragraphs.size(), expected.size());
    for (size_t p = 0; p < expected.size(); ++p) {
        SCOPED_TRACE("paragraph " + std::to_string(p));
        const RichParagraph& got = doc.Paragraphs[p];
        EXPECT_EQ(got.Centered, expected[p].Centered);
        EXPECT_EQ(got.LeftIndentTwips, 200);
        ASSERT_EQ(got.Runs.size(), expected[p].Runs.size());
        for (size_t r = 0; r < got.Runs.size(); ++r) {
            EXPECT_EQ(got.Runs[r].Text, expected[p].Runs[r].Text);
            EXPECT_EQ(got.Runs[r].Rgb, expected[p].Runs[r].Rgb);
            EXPECT_EQ(got.Runs[r].Bold, expected[p].Runs[r].Bold);
            EXPECT_EQ(got.Runs[r].Family, "Liberation Mono");
            EXPECT_EQ(got.Runs[r].PointSize, 11.5);
        }
    }
}

} // namespace
} // namespace vorselin
