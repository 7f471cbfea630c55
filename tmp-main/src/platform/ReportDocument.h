// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The report as a formatted QTextDocument, the one form of it that the window shows and prints
// and that the PDF is made from, for the window and the command line alike.

#include "report/BirthDate.h"
#include "report/RichDocument.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPdfWriter;
class QRectF;
class QTextBlock;
class QTextDocument;

namespace vorselin::platform {

// Replaces what document holds with the lines: one block a line (and one more at a carriage
// return inside a text), every block indented, headings centred, bold and dark blue, the stars
// of a bar green, and the empty caret block at the end. The text names no font: it is in the
// document's default font. One edit, so a document on screen is laid out once.
void FillReportDocument(QTextDocument& document, const PlainReportWriter& report);

// The lines in a new document of the report font.
std::unique_ptr<QTextDocument> ReportDocument(const PlainReportWriter& report);

// «Ворселин — ДД.ММ.ГГГГ»: a report's PDF title and print job name, from the window or the
// command line alike.
QString ReportTitle(const vorselin::BirthDate& birth);

// The empty last block where the caret stands: not a line of the report.
bool IsCaretBlock(const QTextBlock& block);

// The part `shown` of a laid-out document (the document's own coordinates) drawn at the
// painter's origin, in black, with whole lines only: one page of a printout or a PDF.
void DrawPagePart(QPainter& painter, const QTextDocument& document, const QRectF& shown);

// The whole document as a PDF on paper, 15 mm of margin all round: the fonts, colours, weight,
// alignment and indent of its text, a page broken only between lines, the fonts embedded so the
// text can be searched and copied; the document's title is the PDF's. The empty caret block at
// the end is not a line.
QByteArray ReportPdf(const QTextDocument& document, const PaperSize& paper);

// A PDF on paper with the report's margins, the program its creator and title its title, its
// pages painted by paint: what every PDF of the program shares. The same pages give the same
// bytes.
QByteArray PaperPdf(const QString& title, const PaperSize& paper,
                    const std::function<void(QPdfWriter&)>& paint);

} // namespace vorselin::platform
