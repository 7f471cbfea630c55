// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/DocumentExport.h"

#include "platform/ReportDocument.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace vorselin::app {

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

std::string Utf8TextFromView(const QTextDocument& document) {
    std::string text;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (vorselin::platform::IsCaretBlock(b)) {
            break;
        }
        text += b.text().toStdString();
        text += '\n';
    }
    return text;
}

void PrintDocument(const QTextDocument& document, QPrinter& printer) {
    // «Ворселин — ДД.ММ.ГГГГ», the title a PDF printed from here gets too.
    printer.setDocName(document.metaInformation(QTextDocument::DocumentTitle));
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
