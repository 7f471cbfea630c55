// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/RichDocument.h"

#include <QLocale>

namespace vorselin::platform {

// The paper of a locale's country: US Letter where inches are the measure (the United States
// and a few more), A4 everywhere else.
PaperSize LocalePaper(const QLocale& locale);

// The paper of the locale named for paper: LC_ALL over LC_PAPER over LANG, as the C library
// reads them (an empty one counts as not set). Null stands for a variable not set.
PaperSize PaperOfLocaleVariables(const char* lcAll, const char* lcPaper, const char* lang);

// The user's paper, from the process's environment.
PaperSize LocalePaper();

} // namespace vorselin::platform
