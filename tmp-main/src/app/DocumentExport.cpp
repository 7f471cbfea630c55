// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/DocumentExport.h"

#include "platform/ReportDocument.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>

#include <cmath>

namespace vorselin::app {

namespace {

// The view's units: the screen's logical resolution, as the view lays out its text.
QPointF ViewDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return {screen ? std::round(screen->logicalDotsPerInchX()) : 96.0,
            screen ? std::round(screen->logicalDotsPerInchY()) : 96.0};
}

} // namespace

std::unique_ptr<QTextDocument> PrintLayout(const QTextDocument& document, const QPrinter& printer) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDefaultFont(document.defaultFont());
    copy->setDocumentMargin(0);
    // The copy is laid out in the view's units, like the view itself; its pages are scaled onto
    // the printer's.
    const QPointF dpi = ViewDpi();
    const QRectF page = printer.pageRect(QPrinter::Inch);
    copy->setPageSize(QSizeF(page.width() * dpi.x(), page.height() * dpi.y()));
    return copy;
}

void SetReportMargins(QPrinter& printer) {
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
}

void PrintDocument(const QTextDocument& document, QPrinter& printer) {
    // «Ворселин — ДД.ММ.ГГГГ», the title a PDF printed from here gets too.
    printer.setDocName(document.metaInformation(QTextDocument::DocumentTitle));
    // Inside the margins the printer has: the program's, or what the user set in the dialog.
    printer.setFullPage(false);
    // Page by page from the layout on the printable area: no margin, header or page number of
    // its own.
    const std::unique_ptr<QTextDocument> copy = PrintLayout(document, printer);
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return;
    }
    const QPointF dpi = ViewDpi();
    painter.scale(printer.logicalDpiX() / dpi.x(), printer.logicalDpiY() / dpi.y());
    const QSizeF page = copy->pageSize();
    for (int i = 0; i < copy->pageCount(); ++i) {
        if (i > 0) {
            printer.newPage();
        }
        vorselin::platform::DrawPagePart(painter, *copy,
                                         QRectF(0, i * page.height(), page.width(), page.height()));
    }
}

} // namespace vorselin::app
