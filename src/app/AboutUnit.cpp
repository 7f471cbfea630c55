// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/AboutUnit.h"

#include <memory>

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("О программе..."));
}

void ShowAboutBox(QWidget* owner) {
    const auto box = std::make_unique<TAboutBox>(owner);
    box->exec();
}
