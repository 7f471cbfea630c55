// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include <QGuiApplication>

#include <gtest/gtest.h>

// QProcess wants an application object, and a PDF written in this process a GUI one; the
// program under test itself makes one only for a PDF.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
