// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/AccessibleMenu.h"
#include "app/DesktopStart.h"
#include "app/NoDisplay.h"
#include "platform/FileSave.h"

#include <QApplication>

#include <optional>

int main(int argc, char* argv[]) {
    // The picture and the icons live in the static app library.
    Q_INIT_RESOURCE(vorselin);
    vorselin::platform::FailWritesOverTheSizeLimit();
    std::optional<vorselin::app::NoDisplayGuard> noDisplay(std::in_place);
    QApplication app(argc, argv);
    noDisplay.reset();
    vorselin::app::InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("vorselin"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.vorselin.vorselin"));

    vorselin::app::DesktopStart start(app);
    start.Begin();
    return app.exec();
}
