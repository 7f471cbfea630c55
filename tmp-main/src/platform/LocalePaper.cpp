// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/LocalePaper.h"

#include <cstdlib>

namespace vorselin::platform {

// Chooses the paper from a locale's measurement system, and finds that locale from the first of
// three environment variables that is set and not empty.
PaperSize LocalePaper(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? LetterPaper : A4Paper;
}

PaperSize PaperOfLocaleVariables(const char* lcAll, const char* lcPaper, const char* lang) {
    // With no variable set the name stays "C", whose measures are metric, so the paper is A4.
    const char* name = "C";
    for (const char* variable : {lcAll, lcPaper, lang}) {
        if (variable != nullptr && *variable != '\0') {
            name = variable;
            break;
        }
    }
    return LocalePaper(QLocale(QString::fromLocal8Bit(name)));
}

PaperSize LocalePaper() {
    return PaperOfLocaleVariables(std::getenv("LC_ALL"), std::getenv("LC_PAPER"),
                                  std::getenv("LANG"));
}

} // namespace vorselin::platform
