// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The least a Qt Widgets program does to show a dialog a person can read: one label and one
// button, so the font system starts here as in any real dialog. The floor of the start-up
// figure.
#include "StartupSignal.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DialogShownSignal shown;
    app.installEventFilter(&shown);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Когда Вы родились?")));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    dialog.show();
    return app.exec();
}
