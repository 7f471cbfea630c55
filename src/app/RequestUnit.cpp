// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/RequestUnit.h"

#include "app/ScreenFit.h"
#include "report/DateParse.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TOKBottomDlg::TOKBottomDlg(QWidget* parent) : QDialog(parent, FixedDialogFlags) {
    setObjectName("OKBottomDlg");
    setWindowTitle(QStringLiteral("Ворселин!"));
    setAccessibleDescription(QStringLiteral("Ввод даты рождения для нового отчёта"));
    setFixedSize(235, 132);
    // The desktop's face at the classic small dialog size, so the captions fit the fixed
    // 235-pixel width whatever size the desktop's font has.
    QFont face = font();
    face.setPixelSize(11);
    setFont(face);

    OKBtn = new QPushButton(QStringLiteral("Рассчет"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(99, 95, 118, 25);
    OKBtn->setDefault(true);
    OKBtn->setAccessibleDescription(QStringLiteral("Написать отчёт по введённой дате"));

    CancelBtn = new QPushButton(QStringLiteral("Отмена"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(19, 95, 75, 25);
    CancelBtn->setAutoDefault(false);
    CancelBtn->setAccessibleDescription(QStringLiteral("Закрыть окно, не меняя отчёт"));

    // Labels size themselves to their captions, from the given corners.
    Label1 = new QLabel(QStringLiteral("Когда Вы родились?"), this);
    Label1->setObjectName("Label1");
    Label1->move(60, 14);
    Label1->adjustSize();

    Label4 = new QLabel(QStringLiteral("Введите (пример - 01.01.1998):"), this);
    Label4->setObjectName("Label4");
    Label4->move(20, 44);
    Label4->adjustSize();

    EDate = new QLineEdit(this);
    EDate->setObjectName("EDate");
    EDate->setGeometry(20, 60, 201, 21);
    EDate->setAccessibleName(QStringLiteral("Дата рождения"));
    EDate->setAccessibleDescription(
        QStringLiteral("День, месяц и год рождения через точку, например 01.01.1998"));
    // Both captions speak of the field: a screen reader reads them with it.
    Label1->setBuddy(EDate);
    Label4->setBuddy(EDate);
    // A paste keeps its first part only: a date is a few characters, and a box holding
    // megabytes costs hundreds of them in layout and undo steps and stalls at each key.
    EDate->setMaxLength(TOKBottomDlg::LongestText);
    // A flat one-pixel frame instead of the sunken 3-D one.
    EDate->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(dark); background: "
                                        "palette(base); padding: 0 2px; }"));

    setTabOrder(EDate, OKBtn);
    setTabOrder(OKBtn, CancelBtn);

    connect(OKBtn, &QPushButton::clicked, this, &TOKBottomDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOKBottomDlg::OKBtnClick() {
    const vorselin::DateParseResult r = vorselin::ParseBirthDateText(EDate->text().toStdString());
    FDay = r.Day;
    FMonth = r.Month;
    FYear = r.Year;
    if (r.Accepted) {
        done(QDialog::Accepted);
    }
}

void TOKBottomDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TOKBottomDlg::FormShow() {
    QApplication::processEvents();
    EDate->setFocus(Qt::OtherFocusReason);
    // Typing replaces what was left from the previous showing.
    EDate->selectAll();
}

bool AskBirthDate(TOKBottomDlg& dialog, uint16_t& Day, uint16_t& Month, uint16_t& Year) {
    // Centred on the screen, like the main window.
    const int result = ExecDialog(dialog, DialogPlace::ScreenCentre);
    Day = static_cast<uint16_t>(dialog.Day());
    Month = static_cast<uint16_t>(dialog.Month());
    Year = static_cast<uint16_t>(dialog.Year());
    return result == QDialog::Accepted;
}
