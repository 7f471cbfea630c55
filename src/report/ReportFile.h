// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The bytes of a report's file, the same wherever it is saved from (the window, the command
// line, the web page): text and RTF here, without Qt; PDF, which needs Qt's layout, in
// platform/ReportFiles.

#include "report/RichDocument.h"

#include <string>
#include <string_view>

namespace vorselin {

class PlainReportWriter;

enum class FileFormat {
    Text, // Windows-1251, every line ended by CR LF
    Rtf,
    Pdf,
};

// The report's lines as the text file: Windows-1251 with CR LF.
std::string ReportTextFile(const PlainReportWriter& report);

// The text file's line end, and the file's bytes of UTF-8 text: what a batch of reports is
// written with, a block at a time.
inline constexpr std::string_view TextFileLineEnd = "\r\n";
void AppendTextFileBytes(std::string& bytes, std::string_view utf8);

// document as an RTF file on paper.
std::string RtfFile(RichDocument document, const PaperSize& paper);

// The report as the view first shows it (the report font) as an RTF file on paper.
std::string ReportRtfFile(const PlainReportWriter& report, const PaperSize& paper);

} // namespace vorselin
