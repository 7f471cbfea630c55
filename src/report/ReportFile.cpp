// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/ReportFile.h"

#include "report/PlainReportWriter.h"
#include "report/RtfWriter.h"
#include "report/TextEncoding.h"

namespace vorselin {

std::string ReportTextFile(const PlainReportWriter& report) {
    std::string bytes;
    AppendTextFileBytes(bytes, report.PlainText(TextFileLineEnd));
    return bytes;
}

void AppendTextFileBytes(std::string& bytes, std::string_view utf8) {
    AppendWindows1251(bytes, utf8);
}

std::string RtfFile(RichDocument document, const PaperSize& paper) {
    // Word processors open it on the user's paper, not on their own default.
    document.Paper = paper;
    return WriteRtf(document);
}

std::string ReportRtfFile(const PlainReportWriter& report, const PaperSize& paper) {
    return RtfFile(RichDocumentFromReport(report, ReportFontFamily, ReportFontPointSize), paper);
}

} // namespace vorselin
