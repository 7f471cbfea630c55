// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/DateText.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace vorselin::platform {

CalendarDate ToCalendarDate(QDate date);
QDate ToQDate(CalendarDate date);

// Today's date on the local clock.
CalendarDate LocalToday();

// The locale's short date, as the report writes its dates. A saved text file holds them in
// Windows-1251, so where the locale's text has a character that code page lacks (the digits
// of an Arabic locale, say) the same pattern is written in Latin digits without its
// invisible direction marks, and where even that does not fit, as dd.MM.yyyy.
QString ShortDateText(const QLocale& locale, QDate date);

// ShortDateText as the core's date writer.
DateFormatter ShortDateFormatter(const QLocale& locale = QLocale::system());

} // namespace vorselin::platform
