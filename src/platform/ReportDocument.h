// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The report as a formatted QTextDocument, for a program that has no view of its own, and a
// report document as PDF. The window hands its view's document, the command line the one made
// here from the report lines: the same report gives the same PDF either way.

#include "report/RichDocument.h"

#include <QByteArray>

#include <memory>

class QTextDocument;

namespace vorselin::platform {

// The lines as the window's view holds them: one block a line (and one more at a carriage
// return inside a text), every block indented, headings centred, bold and dark blue, the stars
// of a bar green, the report font, and the empty caret block at the end.
std::unique_ptr<QTextDocument> ReportDocument(const PlainReportWriter& report);

// The whole document as a PDF on paper, 15 mm of margin all round: the fonts, colours, weight,
// alignment and indent of its text, a page broken only between lines, the fonts embedded so the
// text can be searched and copied. The empty caret block at the end is not a line.
QByteArray ReportPdf(const QTextDocument& document, const PaperSize& paper);

} // namespace vorselin::platform
