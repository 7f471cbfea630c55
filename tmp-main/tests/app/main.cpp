// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/AccessibleMenu.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    // Widgets without a display, whatever the environment says: a desktop screen and, beside
    // it, a small one that windows must fit.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VORSELIN_TEST_DATA "/screens.json");
    // A home and settings of the run's own, made before Qt reads either: Qt's dialogs keep what
    // they saw in the user's settings (the file dialog's last folder), and a test must neither
    // depend on nor change those.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/app_tests-home-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "no private home folder: %s\n", qPrintable(home.errorString()));
        return 1;
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    // The About picture lives in the static app library.
    Q_INIT_RESOURCE(vorselin);
    QApplication app(argc, argv);
    // As the program does, before its first window.
    vorselin::app::InstallAccessibility();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
