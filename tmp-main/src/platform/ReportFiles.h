// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The bytes of a report document's file in any of the core's FileFormats on a paper: the
// window's save, and the PDF of the command line (from the document of the report's lines). A
// format with a writer of its own is written by the core's writer (which the command line and
// the page use on the lines, report/ReportFile), PDF from Qt's layout; the file itself is
// written by platform/FileSave.

#include "report/FileFormats.h"

#include <string>

class QTextDocument;

namespace vorselin::platform {

// The file of a report document as it stands (the window's view, a font changed there
// included): its paragraphs and runs for the format's writer, its layout as PDF. The empty
// caret block at the end is no line.
std::string DocumentFile(const QTextDocument& document, FileFormat format, const PaperSize& paper);

// The view's paragraphs and runs for the core's writers.
RichDocument RichDocumentFromView(const QTextDocument& document);

} // namespace vorselin::platform
