// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/RichDocument.h"

#include <QLocale>

namespace vorselin::platform {

// The paper of the locale's country: US Letter where inches are the measure (the United States
// and a few more), A4 everywhere else.
PaperSize LocalePaper(const QLocale& locale = QLocale::system());

} // namespace vorselin::platform
