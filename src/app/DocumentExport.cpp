// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/DocumentExport.h"

#include "platform/LocalePaper.h"
#include "report/RtfWriter.h"
#include "report/TextEncoding.h"

#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace vorselin::app {

namespace {

// Document units are pixels at 96 per inch; a twip is a twentieth of a point.
constexpr double TwipsPerUnit = 1440.0 / 96.0;

bool IsCaretBlock(const QTextBlock& block) {
    return !block.next().isValid() && block.length() <= 1;
}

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

vorselin::RichDocument RichDocumentFromView(const QTextDocument& document) {
    const QFont base = document.defaultFont();
    vorselin::RichDocument rich;
    rich.Paragraphs.reserve(static_cast<size_t>(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (IsCaretBlock(block)) {
            break;
        }
        const QTextBlockFormat blockFormat = block.blockFormat();
        vorselin::RichParagraph& paragraph = rich.Paragraphs.emplace_back();
        paragraph.Centered =
            (blockFormat.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
        paragraph.LeftIndentTwips =
            static_cast<int>(std::lround(blockFormat.leftMargin() * TwipsPerUnit));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0) {
                continue;
            }
            const QTextCharFormat format = fragment.charFormat();
            vorselin::RichRun run;
            run.Text = fragment.text().toStdString();
            run.Family = Family(format, base);
            run.PointSize = PointSize(format, base);
            if (format.hasProperty(QTextFormat::ForegroundBrush) &&
                format.foreground().style() != Qt::NoBrush) {
                run.Rgb = format.foreground().color().rgb() & 0xFFFFFFu;
            }
            run.Bold = format.hasProperty(QTextFormat::FontWeight)
                           ? format.fontWeight() >= QFont::Bold
                           : base.bold();
            paragraph.Runs.push_back(std::move(run));
        }
    }
    return rich;
}

std::string RtfFromView(const QTextDocument& document) {
    vorselin::RichDocument rich = RichDocumentFromView(document);
    // Word processors open it on the user's paper, not on their own default.
    rich.Paper = vorselin::platform::LocalePaper();
    return vorselin::WriteRtf(rich);
}

std::string PlainTextFromView(const QTextDocument& document) {
    std::string text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (IsCaretBlock(block)) {
            break;
        }
        vorselin::AppendWindows1251(text, block.text().toStdString());
        text += "\r\n";
    }
    return text;
}

std::unique_ptr<QTextDocument> PrintLayout(const QTextDocument& document, const QPrinter& printer) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDefaultFont(document.defaultFont());
    copy->setDocumentMargin(0);
    // The copy is laid out in the view's units, like the view itself; print() scales its pages
    // onto the printer's.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpiX = screen ? std::round(screen->logicalDotsPerInchX()) : 96.0;
    const qreal dpiY = screen ? std::round(screen->logicalDotsPerInchY()) : 96.0;
    const QRectF page = printer.pageRect(QPrinter::Inch);
    copy->setPageSize(QSizeF(page.width() * dpiX, page.height() * dpiY));
    return copy;
}

void PrintDocument(const QTextDocument& document, QPrinter& printer) {
    printer.setDocName(QString());
    // The page's margins are what the printer cannot print on; one that prints to the paper's
    // edge (a PDF file) keeps 10 mm all round, as a printed page needs.
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF unprintable = layout.minimumMargins();
    if (unprintable.isNull()) {
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    } else {
        printer.setPageMargins(unprintable, layout.units());
    }
    // A paginated document prints without the margins and page numbers that print() gives an
    // unpaginated one.
    const std::unique_ptr<QTextDocument> copy = PrintLayout(document, printer);
    copy->print(&printer);
}

} // namespace vorselin::app
