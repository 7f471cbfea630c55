// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/ReportFiles.h"

#include "platform/ReportDocument.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace vorselin::platform {

namespace {

// Document units are pixels at 96 per inch; a twip is a twentieth of a point.
constexpr double TwipsPerUnit = 1440.0 / 96.0;

// A run's own family wins over the document's default font. The list property is asked first and
// gives its first entry; the single-name property counts where that list or its first entry is
// empty.
std::string Family(const QTextCharFormat& format, const QFont& fallback) {
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty() && !families.front().isEmpty()) {
        return families.front().toStdString();
    }
    const QString family = format.stringProperty(QTextFormat::FontFamily);
    if (!family.isEmpty()) {
        return family.toStdString();
    }
    return fallback.family().toStdString();
}

// The run's own size counts when it is above zero, then the default font's. A font sized in pixels
// reports no positive point size, so its pixels are converted at 96 per inch: 16 pixels are 12
// points.
double PointSize(const QTextCharFormat& format, const QFont& fallback) {
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) {
        return format.fontPointSize();
    }
    if (fallback.pointSizeF() > 0) {
        return fallback.pointSizeF();
    }
    return fallback.pixelSize() * 72.0 / 96.0;
}

} // namespace

RichDocument RichDocumentFromView(const QTextDocument& document) {
    const QFont base = document.defaultFont();
    RichDocument rich;
    // The block count includes the caret block, so the reserve covers at least the paragraphs
    // added.
    rich.Paragraphs.reserve(static_cast<size_t>(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (IsCaretBlock(block)) {
            break;
        }
        const QTextBlockFormat blockFormat = block.blockFormat();
        RichParagraph& paragraph = rich.Paragraphs.emplace_back();
        // The mask drops the vertical alignment bits, which would otherwise make a centred block
        // compare unequal.
        paragraph.Centered =
            (blockFormat.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
        // Rounded to whole twips: a margin of 40 units is 600 twips.
        paragraph.LeftIndentTwips =
            static_cast<int>(std::lround(blockFormat.leftMargin() * TwipsPerUnit));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0) {
                continue;
            }
            const QTextCharFormat format = fragment.charFormat();
            RichRun run;
            run.Text = fragment.text().toStdString();
            run.Family = Family(format, base);
            run.PointSize = PointSize(format, base);
            // A run without a brush of its own keeps the default colour of RichRun.
            if (format.hasProperty(QTextFormat::ForegroundBrush) &&
                format.foreground().style() != Qt::NoBrush) {
                // The mask removes the alpha byte: 0xFF000080 becomes 0x000080.
                run.Rgb = format.foreground().color().rgb() & 0xFFFFFFu;
            }
            // A weight set on the run decides alone, so a run of normal weight stays normal under
            // a bold default font.
            run.Bold = format.hasProperty(QTextFormat::FontWeight)
                           ? format.fontWeight() >= QFont::Bold
                           : base.bold();
            paragraph.Runs.push_back(std::move(run));
        }
    }
    return rich;
}

std::string DocumentFile(const QTextDocument& document, FileFormat format, const PaperSize& paper) {
    // A format without a writer of its own has an empty Write and falls through to the PDF.
    if (const auto write = FormatInfo(format).Write) {
        RichDocument rich = RichDocumentFromView(document);
        // RichDocumentFromView does not set the paper, so it has to be set before the writer runs.
        rich.Paper = paper;
        return write(rich);
    }
    const QByteArray pdf = ReportPdf(document, paper);
    // The size is passed explicitly because PDF data may hold zero bytes, which would end a C
    // string early.
    return std::string(pdf.constData(), static_cast<size_t>(pdf.size()));
}

} // namespace vorselin::platform
