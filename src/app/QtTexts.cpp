// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace vorselin::app {

// Makes Qt's dialogs Russian with two translators owned by the application; the second repeats
// icon-provider lookups under QFileDialog and answers nothing when that finds no translation.
QString FileTypeTexts::translate(const char* context, const char* sourceText,
                                 const char* disambiguation, int n) const {
    // The lookup below comes back through the installed translators, this one included; refusing
    // other contexts here keeps it from calling itself without end.
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
        return {};
    }
    const QString text = QCoreApplication::translate("QFileDialog", sourceText, disambiguation, n);
    return text == QLatin1String(sourceText) ? QString() : text;
}

void InstallRussianQtTexts(QCoreApplication& app) {
    auto* qtTexts = new QTranslator(&app);
    // A Qt of the program's own (the Windows one, static) has its catalogue inside the program.
    if (!qtTexts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        !qtTexts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QStringLiteral(":/qt/translations"))) {
        delete qtTexts;
        return;
    }
    QCoreApplication::installTranslator(qtTexts);
    QCoreApplication::installTranslator(new FileTypeTexts(&app));
}

} // namespace vorselin::app
