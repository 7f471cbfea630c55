// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The bytes of a report's file, the same wherever it is saved from (the window, the command
// line, the web page): here from the report's lines, without Qt; PDF, which needs Qt's
// layout, in platform/ReportFiles.

#include "report/FileFormats.h"

#include <string>
#include <string_view>

namespace vorselin {

class PlainReportWriter;

// The report as the view first shows it (the report font) as a file in format on paper; format
// has a writer (not PDF).
std::string ReportFileBytes(const PlainReportWriter& report, FileFormat format,
                            const PaperSize& paper);

// The text file's line end, and the file's bytes of UTF-8 text: what a batch of reports is
// written with, a block at a time.
inline constexpr std::string_view TextFileLineEnd = "\r\n";
void AppendTextFileBytes(std::string& bytes, std::string_view utf8);

} // namespace vorselin
