// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/LocaleDate.h"

#include "report/DateText.h"

namespace vorselin::platform {

// Converts between Qt's dates and the report core's calendar dates and writes a date in a locale's
// short form. ShortDateText passes Windows1251DateText a callback whose flag picks the locale's
// own text or the Latin-digit one.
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
    return QString::fromStdString(Windows1251DateText(ToCalendarDate(date), [&](bool latin) {
        if (!latin) {
            return locale.toString(date, QLocale::ShortFormat).toStdString();
        }
        // The C locale gives the Latin digits, while the pattern keeps the given locale's order
        // and separators.
        QString text = QLocale::c().toString(date, locale.dateFormat(QLocale::ShortFormat));
        text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
        return text.toStdString();
    }));
}

DateFormatter ShortDateFormatter(const QLocale& locale) {
    // The locale is captured by value, so the formatter stays valid after a temporary argument is
    // gone.
    return
        [locale](CalendarDate date) { return ShortDateText(locale, ToQDate(date)).toStdString(); };
}

} // namespace vorselin::platform
