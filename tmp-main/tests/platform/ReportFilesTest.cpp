// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/ReportFiles.h"

#include "platform/ReportDocument.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/ReportFile.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vorselin;

struct FileCase {
    const char* Name;
    FileFormat Format;
    PaperSize Paper;
};

class ReportFiles : public testing::TestWithParam<FileCase> {};

// A report's file is the same from its lines (the command line, the web page) as from the
// document the window shows before any font is changed. (A PDF is made from that document
// either way.)
TEST_P(ReportFiles, AreTheSameFromTheLinesAsFromTheDocument) {
    const FileCase& c = GetParam();
    const PlanDays days(MakeDate(2024, 3, 15), FormatDateRussian);
    PlainReportWriter report;
    WriteReport(report, BirthDate{29, 12, 1975}, days);

    const std::string fromLines = ReportFileBytes(report, c.Format, c.Paper);
    const std::string fromDocument =
        platform::DocumentFile(*platform::ReportDocument(report), c.Format, c.Paper);
    ASSERT_FALSE(fromLines.empty());
    EXPECT_EQ(fromLines, fromDocument);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReportFiles,
                         testing::Values(FileCase{"Text", FileFormat::Text, A4Paper},
                                         FileCase{"Utf8Text", FileFormat::Utf8Text, A4Paper},
                                         FileCase{"RtfA4", FileFormat::Rtf, A4Paper},
                                         FileCase{"RtfLetter", FileFormat::Rtf, LetterPaper}),
                         [](const testing::TestParamInfo<FileCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
