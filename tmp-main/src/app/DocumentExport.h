// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// What the print command makes of the report view's document as it stands (so a font changed
// there is printed too). The saved files come from platform/ReportFiles.

#include <memory>

class QPrinter;
class QTextDocument;

namespace vorselin::app {

// A copy of the document paginated for printer's printable area, no margin of its own: each
// page of the copy is one printed page.
std::unique_ptr<QTextDocument> PrintLayout(const QTextDocument& document, const QPrinter& printer);

// The program's margins on printer: its unprintable border, or 10 mm where it has none (a PDF
// file). Set once on the print command's printer, so its dialog shows them and what the user sets
// there holds.
void SetReportMargins(QPrinter& printer);

// Prints the whole document on printer inside the printer's margins, the job named by the
// document's title, no header, footer or page numbers.
void PrintDocument(const QTextDocument& document, QPrinter& printer);

} // namespace vorselin::app
