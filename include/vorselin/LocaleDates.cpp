// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "LocaleDates.h"

#include "report/DateText.h"
#include "report/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vorselin::library {

namespace {

// One pattern with the locales that share it. PatternOf scans these rows, ShortDatePattern picks
// the key to look for, and ShortDate then expands the pattern found. The blank after a code marks
// its end, so a last code without one would never match.
struct PatternLocales {
    std::string_view Pattern;
    std::string_view Locales; // language or language_TERRITORY codes, each followed by a blank
};

// Generated from Qt's locale data by the library's locale test (--print-table).
constexpr PatternLocales Table[] = {
#include "LocaleDates.inc"
};

constexpr std::string_view CPattern = "d MMM yyyy";
constexpr std::array<std::string_view, 12> CMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Matches whole codes only: "de" is refused inside "de_DE " because '_' follows it, and the search
// goes on one byte later. An empty result means no row names the key.
std::string_view PatternOf(std::string_view key) {
    if (key.empty()) {
        return {};
    }
    for (const PatternLocales& row : Table) {
        for (size_t at = row.Locales.find(key); at != std::string_view::npos;
             at = row.Locales.find(key, at + 1)) {
            const bool starts = at == 0 || row.Locales[at - 1] == ' ';
            const size_t end = at + key.size();
            if (starts && end < row.Locales.size() && row.Locales[end] == ' ') {
                return row.Pattern;
            }
        }
    }
    return {};
}

// Pads with zeros but never cuts: 5 at width 2 gives "05", 15 at width 1 stays "15".
void PutNumber(std::string& out, int value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
}

} // namespace

std::string_view EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

// "de-AT.UTF-8" is looked up as "de_AT", then as "de". The view returned points to static data,
// not to the local key, so a caller may keep it.
std::string_view ShortDatePattern(std::string_view locale) {
    // The codeset and the modifier say nothing of the date: de_DE.UTF-8@euro is de_DE.
    std::string key(locale.substr(0, locale.find_first_of(".@")));
    std::replace(key.begin(), key.end(), '-', '_');
    if (const std::string_view p = PatternOf(key); !p.empty()) {
        return p;
    }
    if (const std::string_view p = PatternOf(std::string_view(key).substr(0, key.find('_')));
        !p.empty()) {
        return p;
    }
    return CPattern;
}

std::string ShortDate(std::string_view pattern, std::chrono::year_month_day date) {
    const int day = static_cast<int>(static_cast<unsigned>(date.day()));
    const int month = static_cast<int>(static_cast<unsigned>(date.month()));
    const int year = static_cast<int>(date.year());
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        // Equal bytes are taken as one run, since its length picks the form; a branch that
        // consumes another length must reset run, which moves i on.
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        if (c == 'd') {
            PutNumber(out, day, std::min<size_t>(run, 2));
        } else if (c == 'M' && run >= 3) {
            // The remainder keeps the index inside the array even for a month outside 1..12.
            out += CMonths[static_cast<size_t>(month - 1) % CMonths.size()];
        } else if (c == 'M') {
            PutNumber(out, month, run);
        } else if (c == 'y' && run >= 4) {
            PutNumber(out, year, 4);
        } else if (c == 'y') {
            // Any run of y shorter than four lands here: 2005 gives "05".
            PutNumber(out, year % 100, 2);
        } else if (c == '\'' && run >= 2) {
            out += c; // '' is a quote
            run = 2;
        } else if (c == '\'') {
            // In "d 'de' MMM" the quote at 2 closes at 5: two bytes are copied and four skipped.
            // An unclosed quote takes the rest of the pattern.
            const size_t end = pattern.find('\'', i + 1);
            out += pattern.substr(i + 1, end == std::string_view::npos ? end : end - i - 1);
            run = end == std::string_view::npos ? pattern.size() - i : end - i + 1;
        } else if (pattern.substr(i, 3) == "\u200E" || pattern.substr(i, 3) == "\u200F") {
            run = 3; // a direction mark, invisible and not in the code page
        } else {
            // One byte at a time, so multi-byte UTF-8 passes through unchanged.
            out += c;
            run = 1;
        }
        i += run;
    }
    // Tested on the finished text, because literals from the pattern can also fall outside the
    // code page.
    if (!FitsWindows1251(out)) {
        return FormatDateRussian(date);
    }
    return out;
}

} // namespace vorselin::library
