// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The bytes of a report's file in any of the core's FileFormats on a paper: the one place that
// answers it for the window, the command line and the PDF. A format with a writer of its own
// comes from the core (report/ReportFile, which the web page uses as it is), PDF from Qt's
// layout; the file itself is written by platform/FileSave.

#include "report/ReportFile.h"

#include <string>

class QTextDocument;

namespace vorselin::platform {

// The report's file, from its lines (the command line).
std::string ReportFile(const PlainReportWriter& report, FileFormat format, const PaperSize& paper);

// The file of a report document as it stands (the window's view, a font changed there
// included): its paragraphs and runs for the format's writer, its layout as PDF. The empty
// caret block at the end is no line.
std::string DocumentFile(const QTextDocument& document, FileFormat format, const PaperSize& paper);

// The view's paragraphs and runs for the core's RTF writer.
RichDocument RichDocumentFromView(const QTextDocument& document);

} // namespace vorselin::platform
