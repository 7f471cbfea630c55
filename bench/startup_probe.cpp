// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The program's own start-up, as main.cpp does it, up to the birth-date dialog shown by the
// main window's first activation.
#include "StartupSignal.h"

#include "app/MainFormUnit.h"
#include "app/RequestUnit.h"

#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DialogShownSignal shown;
    app.installEventFilter(&shown);
    QApplication::setApplicationName(QStringLiteral("vorselin"));
    QApplication::setDesktopFileName(QStringLiteral("vorselin"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vorselin.png")));

    TOKBottomDlg OKBottomDlg;
    TForm1 Form1(OKBottomDlg);
    Form1.show();
    return app.exec();
}
