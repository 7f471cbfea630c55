// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/LocaleDate.h"

#include "report/TextEncoding.h"

#include <QStringView>

namespace vorselin::platform {

namespace {

// Converts dates between Qt and the core, and writes a short date in text that Windows-1251 can
// hold. ShortDateText makes up to three attempts, the first two tested by this check, which fails
// at the first unmappable character.
bool FitsWindows1251(QStringView text) {
    for (const char32_t cp : text.toUcs4()) {
        if (UnicodeToWindows1251(cp) < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

CalendarDate ToCalendarDate(QDate date) {
    return MakeDate(date.year(), static_cast<unsigned>(date.month()),
                    static_cast<unsigned>(date.day()));
}

QDate ToQDate(CalendarDate date) {
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

CalendarDate LocalToday() {
    return ToCalendarDate(QDate::currentDate());
}

QString ShortDateText(const QLocale& locale, QDate date) {
    QString text = locale.toString(date, QLocale::ShortFormat);
    if (FitsWindows1251(text)) {
        return text;
    }
    // The pattern, and so the field order, still comes from the locale; only digits and names come
    // from the C locale.
    QString latin = QLocale::c().toString(date, locale.dateFormat(QLocale::ShortFormat));
    // A mark such as U+200F has no Windows-1251 code, so leaving it in would fail the next check.
    latin.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    if (FitsWindows1251(latin)) {
        return latin;
    }
    return QString::fromStdString(FormatDateRussian(ToCalendarDate(date)));
}

DateFormatter ShortDateFormatter(const QLocale& locale) {
    // The locale is captured by copy, so the formatter may outlive the caller's object.
    return
        [locale](CalendarDate date) { return ShortDateText(locale, ToQDate(date)).toStdString(); };
}

} // namespace vorselin::platform
