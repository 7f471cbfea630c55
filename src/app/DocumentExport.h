// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// What the save and print commands make of the report view's document as it stands (so a font
// changed there is saved and printed too). The file itself is written by platform/FileSave.

#include "report/RichDocument.h"

#include <QString>

#include <memory>
#include <string>

class QPrinter;
class QTextDocument;

namespace vorselin::app {

// The view's paragraphs and runs for the core's RTF writer. The empty last block is the caret's
// paragraph, not a report line, and is left out.
vorselin::RichDocument RichDocumentFromView(const QTextDocument& document);

// The whole report as RTF, on the paper of the user's locale.
std::string RtfFromView(const QTextDocument& document);

// The whole report as plain text: every line ended by CR LF, one Windows-1251 byte a character.
std::string PlainTextFromView(const QTextDocument& document);

// A copy of the document paginated for printer's printable area, no margin of its own: each
// page of the copy is one printed page.
std::unique_ptr<QTextDocument> PrintLayout(const QTextDocument& document, const QPrinter& printer);

// Prints the whole document on printer over the whole printable area of each page (inside
// 10 mm where the printer has no unprintable border), with an empty job title and no header,
// footer or page numbers.
void PrintDocument(const QTextDocument& document, QPrinter& printer);

} // namespace vorselin::app
