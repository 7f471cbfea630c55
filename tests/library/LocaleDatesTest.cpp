// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The library's short dates against Qt's, which vorselin-report writes, for every locale name
// Qt knows and every one glibc supports. Run with --print-table, it writes the table that
// include/vorselin/LocaleDates.inc holds, from the Qt it is built with.
#include "vorselin/LocaleDates.h"
#include "platform/LocaleDate.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vorselin::library::ShortDate;
using vorselin::library::ShortDatePattern;

// The names a LANG may hold: Qt's locales in several spellings, glibc's list where it is
// installed, and a few that name no locale.
std::vector<std::string> LocaleNames() {
    std::set<std::string> names = {"",      "C",     "POSIX",       "C.UTF-8",     "xx",
                                   "xx_YY", "de-DE", "sr_RS@latin", "ru_RU.CP1251"};
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                     QLocale::AnyTerritory)) {
        const std::string language = QLocale::languageToCode(l.language()).toStdString();
        names.insert(l.name().toStdString());
        names.insert(l.name().toStdString() + ".UTF-8");
        names.insert(language);
        names.insert(language + "_ZZ");
    }
    std::ifstream supported("/usr/share/i18n/SUPPORTED");
    for (std::string line; std::getline(supported, line);) {
        names.insert(line.substr(0, line.find(' ')));
    }
    return {names.begin(), names.end()};
}

std::string QtPattern(const std::string& name) {
    return QLocale(QString::fromStdString(name)).dateFormat(QLocale::ShortFormat).toStdString();
}

// The table's key of a name, as ShortDatePattern looks it up.
std::string Key(const std::string& name) {
    std::string key = name.substr(0, name.find_first_of(".@"));
    for (char& c : key) {
        c = c == '-' ? '_' : c;
    }
    return key;
}

std::string Escaped(const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    std::string out;
    for (const char32_t c : text.toUcs4()) {
        char buffer[16];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out;
}

// Rows of the languages, and of the names whose pattern is not their language's.
void PrintTable() {
    const std::string cPattern = QtPattern("C");
    std::map<std::string, std::string> patterns; // key -> pattern
    for (const std::string& name : LocaleNames()) {
        const std::string key = Key(name);
        const std::string language = key.substr(0, key.find('_'));
        patterns.emplace(language, QtPattern(language));
        patterns.emplace(key, QtPattern(name));
    }
    std::map<std::string, std::string> rows; // pattern -> keys
    for (const auto& [key, pattern] : patterns) {
        const std::string language = key.substr(0, key.find('_'));
        const std::string inherited = key == language ? cPattern : patterns.at(language);
        if (pattern != inherited || key == "C") {
            rows[pattern] += key + ' ';
        }
    }
    std::printf("// SPDX-License-Identifier: GPL-3.0-or-later\n"
                "// Made by tests/library/LocaleDatesTest --print-table from Qt %s: do not edit.\n"
                "// clang-format off\n",
                qVersion());
    for (const auto& [pattern, keys] : rows) {
        std::printf("{\"%s\", \"%s\"},\n", Escaped(pattern).c_str(), keys.c_str());
    }
    std::printf("// clang-format on\n");
}

TEST(LocaleDates, AreQtsForEveryLocaleName) {
    // Days and months of one and two digits, the years that yy and yyyy write apart, the
    // first and the last years of --today and the plans after the last.
    const std::vector<std::chrono::year_month_day> dates = {
        vorselin::MakeDate(2024, 3, 15), vorselin::MakeDate(2000, 11, 5),
        vorselin::MakeDate(1, 1, 1), vorselin::MakeDate(999, 12, 31),
        vorselin::MakeDate(10000, 1, 30)};
    std::ostringstream wrong;
    int mismatches = 0;
    for (const std::string& name : LocaleNames()) {
        const QLocale locale(QString::fromStdString(name));
        for (const auto date : dates) {
            const std::string expected =
                vorselin::platform::ShortDateText(locale, vorselin::platform::ToQDate(date))
                    .toStdString();
            const std::string got = ShortDate(ShortDatePattern(name), date);
            if (got != expected && ++mismatches <= 20) {
                wrong << "  " << name << ": " << got << ", Qt " << expected << '\n';
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << wrong.str()
                             << "(after a change of Qt: --print-table > "
                                "include/vorselin/LocaleDates.inc)";
}

TEST(LocaleDates, TheEnvironmentsNameAsQtTakesIt) {
    // LC_ALL, else LC_TIME, else LANG; an empty one counts as unset.
    struct Case {
        const char* All;
        const char* Time;
        const char* Lang;
        const char* Expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "ru_RU.UTF-8"},
        {nullptr, "de_DE.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"},
        {"en_US.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8"},
        {"", "", "sv_SE.UTF-8", "sv_SE.UTF-8"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        for (const auto& [variable, value] :
             {std::pair{"LC_ALL", c.All}, {"LC_TIME", c.Time}, {"LANG", c.Lang}}) {
            if (value != nullptr) {
                setenv(variable, value, 1);
            } else {
                unsetenv(variable);
            }
        }
        EXPECT_EQ(vorselin::library::EnvironmentLocale(), c.Expected) << c.Lang;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "--print-table") {
        PrintTable();
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
