// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/BirthDateDialog.h"

#include "app/Buttons.h"
#include "app/Notice.h"
#include "app/ScreenFit.h"
#include "platform/Utf8Text.h"
#include "report/DateParse.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace vorselin::app {

namespace {

QString FieldDescription() {
    return QStringLiteral("День, месяц и год рождения через точку, например 01.01.1998");
}

} // namespace

BirthDateDialog::BirthDateDialog(QWidget* parent) : QDialog(parent, FixedDialogFlags) {
    setObjectName("birthDateDialog");
    setWindowTitle(QStringLiteral("Ворселин!"));
    setAccessibleDescription(QStringLiteral("Ввод даты рождения для нового отчёта"));
    // The desktop's face at the classic small dialog size; a larger desktop font makes the whole
    // dialog larger.
    const qreal scale = DesktopTextScale();
    setFixedSize(Scaled(235, scale), Scaled(132, scale));
    QFont face = font();
    face.setPixelSize(Scaled(11, scale));
    setFont(face);

    FCalculateButton = new QPushButton(QStringLiteral("Рассчет"), this);
    FCalculateButton->setObjectName("calculateButton");
    FCalculateButton->setGeometry(Scaled(QRect(99, 95, 118, 25), scale));
    FCalculateButton->setDefault(true);
    MarkDefaultButton(FCalculateButton);
    FCalculateButton->setAccessibleDescription(QStringLiteral("Написать отчёт по введённой дате"));

    FCancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    FCancelButton->setObjectName("cancelButton");
    FCancelButton->setGeometry(Scaled(QRect(19, 95, 75, 25), scale));
    // With the keyboard, Enter presses it; «Рассчет» stays the default otherwise.
    FCancelButton->setAutoDefault(true);
    FCancelButton->setAccessibleDescription(QStringLiteral("Закрыть окно, не меняя отчёт"));

    // Labels size themselves to their captions, from the given corners.
    FQuestionLabel = new QLabel(QStringLiteral("Когда Вы родились?"), this);
    FQuestionLabel->setObjectName("questionLabel");
    FQuestionLabel->move(Scaled(60, scale), Scaled(14, scale));
    FQuestionLabel->adjustSize();

    FExampleLabel = new QLabel(QStringLiteral("Введите (пример - 01.01.1998):"), this);
    FExampleLabel->setObjectName("exampleLabel");
    FExampleLabel->move(Scaled(20, scale), Scaled(44, scale));
    FExampleLabel->adjustSize();

    FDateEdit = new QLineEdit(this);
    FDateEdit->setObjectName("dateEdit");
    FDateEdit->setGeometry(Scaled(QRect(20, 60, 201, 21), scale));
    FDateEdit->setAccessibleName(QStringLiteral("Дата рождения"));
    FDateEdit->setAccessibleDescription(FieldDescription());
    // Both captions speak of the field: a screen reader reads them with it.
    FQuestionLabel->setBuddy(FDateEdit);
    FExampleLabel->setBuddy(FDateEdit);
    // A paste keeps its first part only: a date is a few characters, and a box holding
    // megabytes costs hundreds of them in layout and undo steps and stalls at each key.
    FDateEdit->setMaxLength(BirthDateDialog::LongestText);
    // A flat one-pixel frame instead of the sunken 3-D one.
    FDateEdit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid palette(dark); background: "
                       "palette(base); padding: 0 2px; }"));

    // Between the field and the buttons, the width of the dialog, in a smaller face: hidden until
    // a text is refused.
    FHintLabel = new Notice(this);
    FHintLabel->setText(vorselin::platform::FromUtf8(vorselin::ExpectedDateForm));
    FHintLabel->setObjectName("hintLabel");
    QFont small = face;
    small.setPixelSize(Scaled(9, scale));
    FHintLabel->setFont(small);
    FHintLabel->setGeometry(Scaled(QRect(4, 81, 227, 13), scale));
    FHintLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    FHintLabel->hide();
    connect(FDateEdit, &QLineEdit::textEdited, this, [this] { ShowHint(false); });

    setTabOrder(FDateEdit, FCalculateButton);
    setTabOrder(FCalculateButton, FCancelButton);

    connect(FCalculateButton, &QPushButton::clicked, this, &BirthDateDialog::AcceptIfValid);
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void BirthDateDialog::AcceptIfValid() {
    vorselin::BirthDateCheck check = vorselin::CheckBirthDateText(FDateEdit->text().toStdString());
    FDate = check.Date;
    if (FDate) {
        ShowHint(false);
        done(QDialog::Accepted);
        return;
    }
    // The dialog stays open, as it always did; now it also says what is wrong (the number out
    // of range, or the form it waits for), and a screen reader says it at every refusal.
    FHintLabel->setText(vorselin::platform::FromUtf8(check.Refusal));
    ShowHint(true);
}

void BirthDateDialog::ShowHint(bool shown) {
    if (!shown && !FHintLabel->isVisibleTo(this)) {
        return;
    }
    // The field's description carries the hint too, for a screen reader that reads it again.
    FDateEdit->setAccessibleDescription(shown ? FHintLabel->text() + QStringLiteral(". ") +
                                                    FieldDescription()
                                              : FieldDescription());
    if (shown) {
        FHintLabel->Tell(FHintLabel->text());
    } else {
        FHintLabel->hide();
    }
}

void BirthDateDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        PrepareField();
    }
}

void BirthDateDialog::PrepareField() {
    ShowHint(false);
    QApplication::processEvents();
    FDateEdit->setFocus(Qt::OtherFocusReason);
    // Typing replaces what was left from the previous showing.
    FDateEdit->selectAll();
}

std::optional<vorselin::BirthDate> AskBirthDate(BirthDateDialog& dialog) {
    // Centred on the screen, like the main window.
    if (ExecDialog(dialog, DialogPlace::ScreenCentre) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Date();
}

} // namespace vorselin::app
