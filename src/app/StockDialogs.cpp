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

} // namespace

void LabelFileDialog(QFileDialog& dialog) {
    auto* nameLabel = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nameLabel != nullptr && name != nullptr) {
        nameLabel->setBuddy(name);
    }
    // On this desktop a screen reader names a combo box by its entry alone: the caption is its
    // description, and a new entry is told as it is chosen.
    auto* typeLabel = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (typeLabel == nullptr || types == nullptr) {
        return;
    }
    // Not the box's buddy: a screen reader would say the caption in place of the entry.
    const QString caption = Words(typeLabel->text());
    types->setAccessibleDescription(caption);
    auto* told = new Notice(&dialog);
    told->setObjectName("fileTypeNotice");
    told->setGeometry(0, 0, 0, 0);
    told->hide();
    QObject::connect(types, &QComboBox::currentIndexChanged, told, [types, told, caption] {
        if (types->hasFocus()) {
            told->Tell(caption + QStringLiteral(": ") + types->currentText());
        }
    });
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
                QString name = action->text();
                name.remove(QLatin1Char('&'));
                button->setAccessibleName(name);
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
