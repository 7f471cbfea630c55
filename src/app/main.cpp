// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/BirthDateDialog.h"
#include "app/MainWindow.h"
#include "app/NoDisplay.h"
#include "app/QtTexts.h"

#include <QApplication>
#include <QIcon>

#include <optional>

int main(int argc, char* argv[]) {
    // The picture and the icons live in the static app library.
    Q_INIT_RESOURCE(vorselin);
    std::optional<vorselin::app::NoDisplayGuard> noDisplay(std::in_place);
    QApplication app(argc, argv);
    noDisplay.reset();
    QApplication::setApplicationName(QStringLiteral("vorselin"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.vorselin.vorselin"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vorselin.png")));
    vorselin::app::InstallRussianQtTexts(app);

    // The dialog lives as long as the window, so what was typed is kept between showings.
    vorselin::app::BirthDateDialog birthDialog;
    vorselin::app::MainWindow window(birthDialog);
    window.show();
    return app.exec();
}
