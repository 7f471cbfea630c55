// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widgets without a display, whatever the environment says: a desktop screen and, beside
    // it, a small one that windows must fit.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VORSELIN_TEST_DATA "/screens.json");
    // The About picture lives in the static app library.
    Q_INIT_RESOURCE(vorselin);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
