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
    void InsertTopLine() override {}
    std::vector<std::string> Lines;
};

struct LinesCase {
    const char* name;
    std::string block;
    std::vector<std::string> lines;
};

class AddLines : public ::testing::TestWithParam<LinesCase> {};

// Several lines at once are the same as one AddLine each, in every writer.
TEST_P(AddLines, AreTheLinesOneByOne) {
    const LinesCase& c = GetParam();
    Recorder recorder;
    recorder.AddLines(c.block);
    EXPECT_EQ(recorder.Lines, c.lines);

    PlainReportWriter block;
    PlainReportWriter single;
    for (PlainReportWriter* w : {&block, &single}) {
        w->AddHeading("head");
        w->AddBar("bar: ", 3);
    }
    block.AddLines(c.block);
    for (const std::string& line : c.lines) {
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

INSTANTIATE_TEST_SUITE_P(
    Blocks, AddLines,
    ::testing::Values(LinesCase{"Two", "a\nbc\n", {"a", "bc"}},
                      LinesCase{"LastWithoutLineFeed", "a\nbc", {"a", "bc"}},
                      LinesCase{"BlankLines", "\n\nx\n", {"", "", "x"}}, LinesCase{"None", "", {}},
                      LinesCase{"CarriageReturnInside", "x\r y\nz\n", {"x\r y", "z"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The plain text with either line end: blank lines put on top, carriage returns inside texts.
TEST(PlainReportWriter, PlainTextWithEitherLineEnd) {
    PlainReportWriter w;
    for (int round = 0; round < 2; ++round) { // the second time on the kept room
        w.Clear();
        w.AddHeading("T");
        w.AddLine("a\rb");
        w.InsertTopLine();
        w.AddBar("s: ", 2);
        w.AddLine({});
        w.InsertTopLine();
        w.AddLines("p\rq\nr\n");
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
