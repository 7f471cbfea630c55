// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QTranslator>

class QCoreApplication;

namespace vorselin::app {

// Qt 6 asks for the file types of its file dialog ("Folder", "Drive") under the class
// QAbstractFileIconProvider; Qt 6.4's Russian catalogue still has them under QFileDialog, where
// Qt 5 asked. This translator answers the new name from the old one.
class FileTypeTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Qt's own dialogs (files, printing, fonts, questions) speak Russian, as the program does.
void InstallRussianQtTexts(QCoreApplication& app);

} // namespace vorselin::app
