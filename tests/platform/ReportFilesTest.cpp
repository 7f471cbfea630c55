// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/ReportFiles.h"

#include "PdfReadBack.h"
#include "platform/ReportDocument.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vorselin;

// Makes the file bytes of one report in two ways, straight from its written lines and through a
// document built from those lines, and requires both to be equal byte for byte. A case pairs a
// format with a paper size, and both ways are given the same pair. Text has one case, while RTF
// and PDF are tried on both papers.
struct FileCase {
    const char* Name;
    FileFormat Format;
    PaperSize Paper;
};

class ReportFiles : public testing::TestWithParam<FileCase> {};

// A report's file is the same from its lines (the command line, the web page) as from the
// document the window shows before any font is changed.
TEST_P(ReportFiles, AreTheSameFromTheLinesAsFromTheDocument) {
    const FileCase& c = GetParam();
    const PlanDays days(MakeDate(2024, 3, 15), FormatDateRussian);
    PlainReportWriter report;
    WriteReport(report, BirthDate{29, 12, 1975}, days);

    std::string fromLines = platform::ReportFile(report, c.Format, c.Paper);
    std::string fromDocument =
        platform::DocumentFile(*platform::ReportDocument(report), c.Format, c.Paper);
    // A PDF carries the moment it was made, so two files with the same content could still differ
    // there; the date is cut from both sides before they are compared.
    if (c.Format == FileFormat::Pdf) {
        fromLines =
            pdfreadback::WithoutCreationDate(QByteArray::fromStdString(fromLines)).toStdString();
        fromDocument =
            pdfreadback::WithoutCreationDate(QByteArray::fromStdString(fromDocument)).toStdString();
    }
    // Two empty strings would compare equal, so a report lost on both ways has to stop the test
    // here.
    ASSERT_FALSE(fromLines.empty());
    EXPECT_EQ(fromLines, fromDocument);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReportFiles,
                         testing::Values(FileCase{"Text", FileFormat::Text, A4Paper},
                                         FileCase{"RtfA4", FileFormat::Rtf, A4Paper},
                                         FileCase{"RtfLetter", FileFormat::Rtf, LetterPaper},
                                         FileCase{"PdfA4", FileFormat::Pdf, A4Paper},
                                         FileCase{"PdfLetter", FileFormat::Pdf, LetterPaper}),
                         [](const testing::TestParamInfo<FileCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
