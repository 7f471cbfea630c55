// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The least a Qt Widgets program does to show the birth-date dialog: a plain dialog with the
// same title and controls in the same places (two labels, the date field, two buttons), and
// nothing else. The floor of the start-up figure.
#include "StartupSignal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DialogShownSignal shown;
    app.installEventFilter(&shown);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Ворселин!"));
    dialog.setFixedSize(235, 132);
    auto* calculate = new QPushButton(QStringLiteral("Рассчет"), &dialog);
    calculate->setGeometry(99, 95, 118, 25);
    calculate->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), &dialog);
    cancel->setGeometry(19, 95, 75, 25);
    auto* question = new QLabel(QStringLiteral("Когда Вы родились?"), &dialog);
    question->move(60, 14);
    auto* example = new QLabel(QStringLiteral("Введите (пример - 01.01.1998):"), &dialog);
    example->move(20, 44);
    auto* date = new QLineEdit(&dialog);
    date->setGeometry(20, 60, 201, 21);
    date->setFocus();
    dialog.show();
    return app.exec();
}
