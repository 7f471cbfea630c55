// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/LocalePaper.h"

namespace vorselin::platform {

// Chooses Letter or A4 from a locale's measurement system; the environment's variables are first
// reduced to one locale name. Only the US imperial system gives Letter.
PaperSize LocalePaper(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? LetterPaper : A4Paper;
}

} // namespace vorselin::platform
