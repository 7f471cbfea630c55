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
    // The same lines end to end as a block, each followed by a line feed.
    const auto blockOf = [](const std::vector<std::string_view>& lines) {
        std::pair<std::string, std::vector<uint32_t>> b;
        for (const std::string_view line : lines) {
            b.first += line;
            b.first += '\n';
            b.second.push_back(static_cast<uint32_t>(line.size()));
        }
        return b;
    };
    PlainReportWriter reused; // its room kept from case to case
    for (const auto& lines : cases) {
        const auto [text, lengths] = blockOf(lines);
        Recorder recorder;
        recorder.AddLines(lines);
        EXPECT_EQ(recorder.Lines, std::vector<std::string>(lines.begin(), lines.end()));
        Recorder blockRecorder;
        blockRecorder.AddLineBlock(text, lengths);
        EXPECT_EQ(blockRecorder.Lines, recorder.Lines);
        PlainReportWriter empty; // no room yet: line by line
        empty.AddLineBlock(text, lengths);
        ASSERT_EQ(empty.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(empty.Text(i), lines[i]) << i;
        }

        for (int round = 0; round < 2; ++round) {
            PlainReportWriter block;
            PlainReportWriter single;
            PlainReportWriter fresh;
            PlainReportWriter& fromBlock = round == 0 ? reused : fresh;
            // (round 0 writes into kept room, round 1 into the room the heading made)
            fromBlock.Clear();
            for (PlainReportWriter* w : {&block, &single, &fromBlock}) {
                w->AddHeading("head");
                w->AddBar("bar: ", 3);
            }
            block.AddLines(lines);
            fromBlock.AddLineBlock(text, lengths);
            for (const std::string_view line : lines) {
                single.AddLine(line);
            }
            for (PlainReportWriter* w : {&block, &single, &fromBlock}) {
                w->AddLine("after");
            }
            for (const PlainReportWriter* w : {&block, &fromBlock}) {
                ASSERT_EQ(w->size(), single.size());
                for (size_t i = 0; i < w->size(); ++i) {
                    EXPECT_EQ(w->Text(i), single.Text(i)) << i;
                    EXPECT_EQ(w->Kind(i), single.Kind(i)) << i;
                }
                EXPECT_EQ(w->PlainText("\n"), single.PlainText("\n"));
                EXPECT_EQ(w->PlainText("\r\n"), single.PlainText("\r\n"));
            }
        }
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
