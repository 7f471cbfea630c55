// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The program's own start-up, line for line as main.cpp does it (resources, the Russian Qt
// texts, the icon), up to the birth-date dialog shown by the main window's first activation.
#include "StartupSignal.h"

#include "app/BirthDateDialog.h"
#include "app/MainWindow.h"
#include "app/QtTexts.h"

#include <QIcon>

int main(int argc, char* argv[]) {
    Q_INIT_RESOURCE(vorselin);
    QApplication app(argc, argv);
    DialogShownSignal shown;
    app.installEventFilter(&shown);
    QApplication::setApplicationName(QStringLiteral("vorselin"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.vorselin.vorselin"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vorselin.png")));
    vorselin::app::InstallRussianQtTexts(app);

    vorselin::app::BirthDateDialog birthDialog;
    vorselin::app::MainWindow window(birthDialog);
    window.show();
    return app.exec();
}
