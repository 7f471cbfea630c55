// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/MainFormUnit.h"
#include "app/QtTexts.h"
#include "app/RequestUnit.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    // The picture and the icons live in the static app library.
    Q_INIT_RESOURCE(vorselin);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorselin"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.vorselin.vorselin"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vorselin.png")));
    InstallRussianQtTexts(app);

    // The dialog lives as long as the window, so what was typed is kept between showings.
    TOKBottomDlg OKBottomDlg;
    TForm1 Form1(OKBottomDlg);
    Form1.show();
    return app.exec();
}
