// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/StockDialogs.h"

#include "app/Notice.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QToolButton>

namespace vorselin::app {

namespace {

// A caption's words: without the mnemonic's ampersand and the closing colon.
QString Words(const QString& caption) {
    QString words = caption;
    words.remove(QLatin1Char('&'));
    while (words.endsWith(QLatin1Char(':'))) {
        words.chop(1);
    }
    return words.trimmed();
}

// An entry chosen in box while it has the keyboard is told: a screen reader is silent on it.
void TellNewEntries(QDialog& dialog, QComboBox& box, const QString& caption,
                    const char* objectName) {
    auto* told = new Notice(&dialog);
    told->setObjectName(objectName);
    told->setGeometry(0, 0, 0, 0);
    told->hide();
    QObject::connect(&box, &QComboBox::currentIndexChanged, told, [&box, told, caption] {
        if (box.hasFocus()) {
            told->Tell(caption.isEmpty() ? box.currentText()
                                         : caption + QStringLiteral(": ") + box.currentText());
        }
    });
}

} // namespace

void LabelFileDialog(QFileDialog& dialog) {
    auto* nameLabel = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nameLabel != nullptr && name != nullptr) {
        nameLabel->setBuddy(name);
    }
    // On this desktop a screen reader names a combo box by its entry alone: the caption is its
    // description (not its buddy: a screen reader would say the caption in place of the entry).
    auto* typeLabel = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (typeLabel == nullptr || types == nullptr) {
        return;
    }
    const QString caption = Words(typeLabel->text());
    types->setAccessibleDescription(caption);
    TellNewEntries(dialog, *types, caption, "fileTypeNotice");
}

void LabelPrintDialog(QPrintDialog& dialog) {
    // The printers' box has its caption as its buddy, so a screen reader says the caption
    // alone: the printer chosen is its description.
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (printers == nullptr) {
        return;
    }
    QString caption;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == printers) {
            caption = Words(label->text());
        }
    }
    const auto describe = [printers] {
        printers->setAccessibleDescription(printers->currentText());
    };
    describe();
    QObject::connect(printers, &QComboBox::currentIndexChanged, printers, describe);
    TellNewEntries(dialog, *printers, caption, "printersNotice");
}

void LabelFontDialog(QFontDialog& dialog) {
    // The captions over the family, style and size boxes, in the lists' order: their buddies
    // are the lists or the size's edit box.
    QStringList captions;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (qobject_cast<QListView*>(label->buddy()) != nullptr ||
            qobject_cast<QLineEdit*>(label->buddy()) != nullptr) {
            captions << Words(label->text());
        }
    }
    const QList<QListView*> lists = dialog.findChildren<QListView*>();
    for (qsizetype i = 0; i < lists.size() && i < captions.size(); ++i) {
        lists[i]->setAccessibleName(captions[i]);
    }
}

void OpenPreviewToKeyboard(QPrintPreviewDialog& dialog) {
    for (QToolBar* bar : dialog.findChildren<QToolBar*>()) {
        bar->setAccessibleName(QStringLiteral("Панель просмотра"));
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (QAction* action = button->defaultAction()) {
                button->setFocusPolicy(Qt::TabFocus);
                button->setAccessibleName(Words(action->text()));
            }
        }
    }
    if (auto* pages = dialog.findChild<QPrintPreviewWidget*>()) {
        pages->setAccessibleName(QStringLiteral("Страницы"));
        pages->setFocusPolicy(Qt::StrongFocus);
        pages->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace vorselin::app
