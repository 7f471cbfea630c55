// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The floor of one command-line report: a program on QtCore alone that prints today's date in
// the locale's short form, as the report's dates are written.
#include <QDate>
#include <QLocale>

#include <cstdio>

int main() {
    const QByteArray text =
        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
