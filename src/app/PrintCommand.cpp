// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/PrintCommand.h"

#include "app/Buttons.h"
#include "app/FileIcons.h"
#include "app/ScreenFit.h"
#include "app/StockDialogs.h"
#include "platform/Utf8Text.h"
#include "report/FileFormats.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace vorselin::app {

namespace {

// The printer's name whole, «Печать в файл (PDF)» too.
void WidenPrinters(QPrintDialog& dialog) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (printers == nullptr) {
        return;
    }
    int widest = 0;
    for (int i = 0; i < printers->count(); ++i) {
        widest = std::max(widest, printers->fontMetrics().horizontalAdvance(printers->itemText(i)));
    }
    // The text, and the room the style takes for the arrow and the frame.
    QStyleOptionComboBox box;
    box.initFrom(printers);
    printers->setMinimumWidth(
        printers->style()
            ->sizeFromContents(QStyle::CT_ComboBox, &box, QSize(widest, 0), printers)
            .width());
    dialog.resize(dialog.size().expandedTo(dialog.sizeHint()));
}

// Qt's own would end at the last dot of the job's name (a date's year) and lie in the working
// folder.
void OfferFileName(QPrintDialog& dialog, const QString& lastFile, const QString& name) {
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (file == nullptr || name.isEmpty()) {
        return;
    }
    const QString folder =
        lastFile.isEmpty() ? FirstSaveFolder() : QFileInfo(lastFile).absolutePath();
    file->setText(QDir(folder).filePath(
        name + QLatin1Char('.') +
        vorselin::platform::FromUtf8(vorselin::FormatInfo(vorselin::FileFormat::Pdf).Suffix)));
}

// The preview's «Печать» is the print dialog's: Qt's would open a second print dialog and leave
// the first one open to print again.
void PrintFromPreview(QPrintPreviewDialog& pages) {
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QToolBar* bar : pages.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->text() == print) {
                QObject::disconnect(action, &QAction::triggered, &pages, nullptr);
                QObject::connect(action, &QAction::triggered, &pages, &QDialog::accept);
            }
        }
    }
}

void AddPreview(QPrintDialog& dialog, QWidget* owner, const std::function<void(QPrinter&)>& paint) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons == nullptr) {
        return;
    }
    QPushButton* preview =
        buttons->addButton(QStringLiteral("Просмотр..."), QDialogButtonBox::ActionRole);
    preview->setObjectName("previewButton");
    // Enter presses it while it has the focus, and the dialog's own default otherwise.
    preview->setAutoDefault(true);
    PadButton(preview);
    QObject::connect(preview, &QPushButton::clicked, &dialog, [&dialog, owner, paint] {
        QPrintPreviewDialog pages(dialog.printer(), &dialog);
        pages.setObjectName("printPreview");
        pages.setWindowTitle(QStringLiteral("Просмотр печати"));
        // As large as the window printed from, within the screen.
        if (owner != nullptr) {
            pages.resize(owner->window()->size());
        }
        QObject::connect(&pages, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter* printer) { paint(*printer); });
        PrintFromPreview(pages);
        // Its widgets are made as it first shows.
        QTimer::singleShot(0, &pages, [&pages] { OpenPreviewToKeyboard(pages); });
        if (ExecDialog(pages) == QDialog::Accepted) {
            // The dialog's choices go to the printer, and the caller prints.
            dialog.accept();
        }
    });
}

} // namespace

bool AskToPrint(QWidget* owner, QPrinter& printer, const QString& offeredName,
                const std::function<void(QPrinter&)>& paint, const char* objectName) {
    const QString lastFile = printer.outputFileName();
    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName(objectName);
    // The preview button before the dialog shows, so that ExecDialog fits it to the screen with
    // it: a dialog fitted again just after it was mapped (layouts flushed, resized) landed at
    // the screen's corner under GNOME's theme. What grows it later (the printers' list, filled
    // as it shows; «Параметры >>») is kept on the screen while it is open.
    AddPreview(dialog, owner, paint);
    QTimer::singleShot(0, &dialog, [&dialog] { WidenPrinters(dialog); });
    QTimer::singleShot(0, &dialog, [&dialog] { LabelPrintDialog(dialog); });
    // The file's name is filled as it shows.
    QTimer::singleShot(0, &dialog, [&dialog, lastFile, offeredName] {
        OfferFileName(dialog, lastFile, offeredName);
    });
    return ExecDialog(dialog) == QDialog::Accepted;
}

} // namespace vorselin::app
