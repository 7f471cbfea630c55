// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/DateParse.h"

#include "report/PlainDate.h"
#include "report/TextEncoding.h"

#include <algorithm>
#include <string>

namespace vorselin {

namespace {

// The first min(p, 3) - 1 characters, p being the 1-based position of the first full stop.
std::string_view CutGroup(std::string_view t) {
    const size_t p = t.find('.') + 1; // t always holds a full stop
    return t.substr(0, (p < 3 ? p : 3) - 1);
}

std::string_view DropLeadingZeros(std::string_view s) {
    while (!s.empty() && s.front() == '0') {
        s.remove_prefix(1);
    }
    return s;
}

// Non-empty and digits only; at most four digits ever reach here.
bool ToInt(std::string_view s, int32_t& value) {
    if (s.empty()) {
        return false;
    }
    int32_t v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

} // namespace

// Keeps digits and full stops, turns the other separators into full stops, drops everything
// else (blanks, letters, every byte of a non-ASCII character). Of the day and the month only
// the first two digits are ever read, and only four characters after the second full stop, so
// nothing else is kept and the filter stops there.
bool BirthDateTextFilter::Add(std::string_view part) {
    for (size_t i = 0; i < part.size() && !FDone; ++i) {
        char c = part[i];
        if (c == ',' || c == '-' || c == '/' || c == ':' || c == ';') {
            c = '.';
        } else if (c != '.' && (c < '0' || c > '9')) {
            continue;
        }
        if (FStops == 2) {
            FKept[FSize++] = c;
            FDone = ++FGroup == 4;
            continue;
        }
        if (c == '.') {
            ++FStops;
            FGroup = 0;
        } else if (++FGroup > 2) {
            continue;
        }
        FKept[FSize++] = c;
    }
    return !FDone;
}

namespace {

// The day's, the month's and the year's characters as the parse cuts them from a filter's kept
// text, leading zeros and all.
struct DateGroups {
    std::string_view Day;
    std::string_view Month;
    std::string_view Year;
};

// t is the kept text followed by three full stops.
DateGroups CutGroups(std::string_view t) {
    DateGroups g;
    g.Day = CutGroup(t);
    t.remove_prefix(t.find('.') + 1);
    g.Month = CutGroup(t);
    g.Year = t.substr(t.find('.') + 1, 4);
    return g;
}

} // namespace

DateParseResult BirthDateTextFilter::Parse() const {
    std::array<char, 13> t{};
    std::copy_n(FKept.data(), FSize, t.data());
    std::fill_n(t.data() + FSize, 3, '.');
    const DateGroups g = CutGroups(std::string_view(t.data(), FSize + 3));

    DateParseResult r;
    const bool converted = ToInt(DropLeadingZeros(g.Day), r.Day) &&
                           ToInt(DropLeadingZeros(g.Month), r.Month) && ToInt(g.Year, r.Year);
    r.Accepted = converted && IsAcceptedBirthDate(r.Day, r.Month, r.Year);
    return r;
}

DateParseResult ParseBirthDateText(std::string_view text) {
    BirthDateTextFilter filter;
    filter.Add(text);
    return filter.Parse();
}

std::optional<BirthDate> ReadTypedDate(std::string_view text) {
    if (const std::optional<BirthDate> plain = ParsePlainDate(text)) {
        return plain;
    }
    const DateParseResult parsed = ParseBirthDateText(text);
    if (!parsed.Accepted) {
        return std::nullopt;
    }
    return parsed.Date();
}

namespace {

bool AllDigits(std::string_view s) {
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !s.empty();
}

int ToNumber(std::string_view s) {
    int v = 0;
    for (const char c : s) {
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

std::optional<CalendarDate> ParseTodayText(std::string_view text) {
    std::string_view y, m, d;
    if (text.size() == TodayTextSize && text[4] == '-' && text[7] == '-') {
        y = text.substr(0, 4);
        m = text.substr(5, 2);
        d = text.substr(8, 2);
    } else if (text.size() == TodayTextSize && text[2] == '.' && text[5] == '.') {
        d = text.substr(0, 2);
        m = text.substr(3, 2);
        y = text.substr(6, 4);
    } else {
        return std::nullopt;
    }
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d) || ToNumber(y) < 1) {
        return std::nullopt;
    }
    const CalendarDate date = MakeDate(ToNumber(y), static_cast<unsigned>(ToNumber(m)),
                                       static_cast<unsigned>(ToNumber(d)));
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

std::string QuotedText(std::string_view text, size_t longest) {
    std::string shown = "«";
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = pos;
        NextUtf8(text, next);
        if (next > longest) {
            break;
        }
        pos = next;
    }
    shown.append(text.substr(0, pos));
    if (pos < text.size()) {
        shown += "…";
    }
    shown += "»";
    return shown;
}

std::string DateRefusal(std::string_view text) {
    return CheckBirthDateText(text).Refusal;
}

BirthDateCheck CheckBirthDateText(std::string_view text) {
    BirthDateTextFilter filter;
    filter.Add(text);
    if (const DateParseResult parsed = filter.Parse(); parsed.Accepted) {
        return {parsed.Date(), {}};
    }
    std::string t(filter.Kept());
    t += "...";
    const DateGroups g = CutGroups(t);
    // A zero day or month is out of range too; a year of other than four digits is no date.
    if (!AllDigits(g.Day) || !AllDigits(g.Month) || g.Year.size() != 4 || !AllDigits(g.Year)) {
        return {std::nullopt, std::string(ExpectedDateForm)};
    }
    struct Range {
        const char* Name;
        std::string_view Typed;
        int Lowest;
        int Highest;
    };
    for (const Range& r : {Range{"день", g.Day, 1, 31}, Range{"месяц", g.Month, 1, 12},
                           Range{"год", g.Year, FirstBirthYear, LastBirthYear}}) {
        if (const int value = ToNumber(r.Typed); value < r.Lowest || value > r.Highest) {
            return {std::nullopt, std::string(r.Name) + " " + std::string(r.Typed) +
                                      " вне диапазона от " + std::to_string(r.Lowest) + " до " +
                                      std::to_string(r.Highest)};
        }
    }
    return {std::nullopt, std::string(ExpectedDateForm)};
}

std::string RejectedDateMessage(std::string_view text) {
    std::string why = DateRefusal(text);
    if (why.empty()) {
        why = ExpectedDateForm;
    }
    return (why == ExpectedDateForm ? "дата не распознана: " : "неверная дата: ") +
           QuotedText(text) + " — " + why;
}

} // namespace vorselin
