// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The core's report styling as Qt colours, font and lengths.

#include "report/ReportStyle.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace vorselin::platform {

QColor HeadingColour();
QColor BarColour();
// Courier New 10 pt; where that family is missing, the system's monospace face stands in.
QFont ReportFont();
// The indent of every paragraph, in a document's units (96 to the inch).
qreal ReportIndent();
// A line's paragraph, its text and a bar's stars as the core's style of its kind has them; an
// empty character format where the style sets nothing (the paper's text).
QTextBlockFormat LineBlockFormat(LineKind kind);
QTextCharFormat LineTextFormat(LineKind kind);
QTextCharFormat LineStarsFormat(LineKind kind);
// palette with the report's paper: a white page, black text, a blue selection. The report is a
// document in fixed colours, as it prints; it keeps its page in a dark desktop palette too.
QPalette ReportPaper(QPalette palette);

} // namespace vorselin::platform
