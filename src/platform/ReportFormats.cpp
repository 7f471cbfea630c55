// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/ReportFormats.h"

#include "report/ReportStyle.h"

namespace vorselin::platform {

namespace {

// The top byte of a QRgb is its alpha; filling it turns 0x3366CC into 0xFF3366CC, an opaque
// colour.
QColor FromRgb(uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}

} // namespace

QColor HeadingColour() {
    return FromRgb(HeadingRgb);
}

QColor BarColour() {
    return FromRgb(BarRgb);
}

QFont ReportFont() {
    QFont font(QString::fromUtf8(ReportFontFamily.data(),
                                 static_cast<qsizetype>(ReportFontFamily.size())));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(ReportFontPointSize);
    return font;
}

qreal ReportIndent() {
    // A point is 1/72 inch, so 36 points become 48 units. Multiplying by 96.0 first keeps the
    // division in floating point for whole points too.
    return ReportIndentPoints * 96.0 / 72.0;
}

QTextBlockFormat LineBlockFormat(LineKind kind) {
    const LineStyle& style = StyleOf(kind);
    QTextBlockFormat block;
    block.setLeftMargin(style.IndentPoints * 96.0 / 72.0);
    block.setAlignment(style.Centred ? Qt::AlignHCenter : Qt::AlignLeft);
    return block;
}

namespace {

QTextCharFormat CharFormat(std::optional<uint32_t> rgb, bool bold) {
    QTextCharFormat format;
    // The test is whether a colour is set, not its value: black (0) is still applied, while an
    // unset one leaves the foreground to the palette.
    if (rgb) {
        format.setForeground(FromRgb(*rgb));
    }
    if (bold) {
        format.setFontWeight(QFont::Bold);
    }
    return format;
}

} // namespace

QTextCharFormat LineTextFormat(LineKind kind) {
    return CharFormat(StyleOf(kind).Rgb, StyleOf(kind).Bold);
}

QTextCharFormat LineStarsFormat(LineKind kind) {
    // The stars take their own colour but share the weight of the line's text.
    return CharFormat(StyleOf(kind).StarsRgb, StyleOf(kind).Bold);
}

QPalette ReportPaper(QPalette palette) {
    // Without a colour group, setColor sets the active, inactive and disabled groups alike, so the
    // page looks the same in an unfocused window.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x33, 0x66, 0xcc));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

} // namespace vorselin::platform
