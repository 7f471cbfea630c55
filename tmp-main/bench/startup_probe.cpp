// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The program's own start-up, line for line as main.cpp does it, up to the birth-date dialog on
// screen: the dialog comes first, the rest is made once it is painted.
#include "StartupSignal.h"

#include "app/DesktopStart.h"

int main(int argc, char* argv[]) {
    Q_INIT_RESOURCE(vorselin);
    QApplication app(argc, argv);
    DialogShownSignal shown;
    app.installEventFilter(&shown);
    QApplication::setApplicationName(QStringLiteral("vorselin"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.vorselin.vorselin"));

    vorselin::app::DesktopStart start(app);
    start.Begin();
    return app.exec();
}
