// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/ReportFile.h"

#include "report/TextEncoding.h"

namespace vorselin {

std::string ReportFileBytes(const PlainReportWriter& report, FileFormat format,
                            const PaperSize& paper) {
    RichDocument document = RichDocumentFromReport(report, ReportFontFamily, ReportFontPointSize);
    // Word processors open it on the user's paper, not on their own default.
    document.Paper = paper;
    return FormatInfo(format).Write(document);
}

void AppendTextFileBytes(std::string& bytes, std::string_view utf8) {
    AppendWindows1251(bytes, utf8);
}

} // namespace vorselin
