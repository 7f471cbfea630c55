// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/PlainReportWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorselin {
namespace {

// Records the lines as the base class hands them to AddLine.
class Recorder final : public ReportWriter {
  public:
    void AddLine(std::string_view text) override { Lines.emplace_back(text); }
    void AddHeading(std::string_view) override {}
    void AddBar(std::string_view, int32_t) override {}
    std::vector<std::string> Lines;
};

// Several lines at once are the same as one AddLine each, in every writer.
TEST(AddLines, AreTheLinesOneByOne) {
    const std::vector<std::vector<std::string_view>> cases = {
        {"a", "bc"}, {"", "", "x"}, {}, {"x\r y", "z"}, {std::string_view(), "after a null view"}};
    for (const auto& lines : cases) {
        Recorder recorder;
        recorder.AddLines(lines);
        EXPECT_EQ(recorder.Lines, std::vector<std::string>(lines.begin(), lines.end()));

        PlainReportWriter block;
        PlainReportWriter single;
        for (PlainReportWriter* w : {&block, &single}) {
            w->AddHeading("head");
            w->AddBar("bar: ", 3);
        }
        block.AddLines(lines);
        for (const std::string_view line : lines) {
            single.AddLine(line);
        }
        block.AddLine("after");
        single.AddLine("after");
        ASSERT_EQ(block.size(), single.size());
        for (size_t i = 0; i < block.size(); ++i) {
            EXPECT_EQ(block.Text(i), single.Text(i)) << i;
            EXPECT_EQ(block.Kind(i), single.Kind(i)) << i;
        }
        EXPECT_EQ(block.PlainText("\n"), single.PlainText("\n"));
        EXPECT_EQ(block.PlainText("\r\n"), single.PlainText("\r\n"));
    }
}

// The plain text with either line end: blank lines put on top, carriage returns inside texts.
TEST(PlainReportWriter, PlainTextWithEitherLineEnd) {
    PlainReportWriter w;
    for (int round = 0; round < 2; ++round) { // the second time on the kept room
        w.Clear();
        w.AddLine({});
        w.AddLine({});
        w.AddHeading("T");
        w.AddLine("a\rb");
        w.AddBar("s: ", 2);
        w.AddLine({});
        const std::string_view more[] = {"p\rq", "r"};
        w.AddLines(more);
        EXPECT_EQ(w.PlainText("\n"), "\n\nT\na\nb\ns: **\n\np\nq\nr\n");
        EXPECT_EQ(w.PlainText("\r\n"), "\r\n\r\nT\r\na\r\nb\r\ns: **\r\n\r\np\r\nq\r\nr\r\n");
        ASSERT_EQ(w.size(), 8u);
        EXPECT_EQ(w.Text(0), "");
        EXPECT_EQ(w.Text(2), "T");
        EXPECT_EQ(w.Kind(4), LineKind::Bar);
        EXPECT_EQ(w.Stars(4), 2);
        EXPECT_EQ(w.Text(6), "p\rq");
    }
}

} // namespace
} // namespace vorselin
