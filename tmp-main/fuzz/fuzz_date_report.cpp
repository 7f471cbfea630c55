// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// Arbitrary bytes as the text typed into the birth-date dialog. The parse is checked against
// a literal, slow reading of the dialog's rules; every accepted date then goes through the
// whole report on a fixed today, and the report is checked for its fixed shape.
#include "FuzzCheck.h"

#include "report/DateParse.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace vorselin;

struct Reference {
    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;
    bool Accepted = false;
};

bool Convert(const std::string& s, int32_t& value) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoi(s); // at most four digits get here
    return true;
}

// The dialog's rules step by step, on a copy, with no shortcut taken.
Reference ParseByTheRules(std::string_view text) {
    std::string t(text);
    for (size_t i = t.size(); i-- > 0;) {
        const char c = t[i];
        if ((c >= '0' && c <= '9') || c == '.') {
            continue;
        }
        if (c == ',' || c == '-' || c == '/' || c == ':' || c == ';') {
            t[i] = '.';
        } else {
            t.erase(i, 1);
        }
    }
    t += "...";
    size_t p = t.find('.') + 1;
    std::string day = t.substr(0, std::min<size_t>(p, 3) - 1);
    t.erase(0, p);
    p = t.find('.') + 1;
    std::string month = t.substr(0, std::min<size_t>(p, 3) - 1);
    const std::string year = t.substr(p, 4);
    day.erase(0, day.find_first_not_of('0') == std::string::npos ? day.size()
                                                                 : day.find_first_not_of('0'));
    month.erase(0, month.find_first_not_of('0') == std::string::npos
                       ? month.size()
                       : month.find_first_not_of('0'));

    Reference r;
    const bool converted = Convert(day, r.Day) && Convert(month, r.Month) && Convert(year, r.Year);
    r.Accepted =
        converted && r.Year >= 1890 && r.Month >= 1 && r.Month <= 12 && r.Day >= 1 && r.Day <= 31;
    return r;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t pos = 0; pos < s.size();) {
        if (NextUtf8(s, pos) == BrokenUtf8) {
            return false;
        }
    }
    return true;
}

const CalendarDate Today = MakeDate(2024, 2, 15); // the plan days cross a leap day

void CheckReport(const BirthDate& birth) {
    // One writer for the whole run, as the command line uses it: Clear must forget everything.
    static PlainReportWriter report;
    static const PlanDays days(Today, FormatDateRussian);
    report.Clear();
    WriteReport(report, birth, days);

    const size_t n = report.size();
    FUZZ_CHECK(n > 40);
    FUZZ_CHECK(report.Text(0).empty());
    FUZZ_CHECK(report.Kind(1) == LineKind::Heading && report.Text(1) == ReportTitle);

    size_t headings = 0;
    size_t breaks = 0;
    size_t textBytes = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::string_view text = report.Text(i);
        FUZZ_CHECK(IsValidUtf8(text));
        textBytes += text.size();
        for (const char c : text) {
            breaks += c == '\r';
            FUZZ_CHECK(c != '\n' && c != '\0');
        }
        if (report.Kind(i) == LineKind::Heading) {
            ++headings;
        } else if (report.Kind(i) == LineKind::Bar) {
            const auto stars = static_cast<size_t>(report.Stars(i));
            FUZZ_CHECK(report.Stars(i) >= 0 && stars <= text.size());
            FUZZ_CHECK(text.find_first_not_of('*', text.size() - stars) == std::string_view::npos);
        }
    }
    // The title, the harmony section and, before 2000, the next-life section.
    FUZZ_CHECK(headings == (birth.Year < 2000 ? 3u : 2u));

    // The day plans end the report: their heading and one line for each of 31 days.
    const std::string plansHeading = " Планы на (сегодня - " + FormatDateRussian(Today) + "):";
    FUZZ_CHECK(report.Text(n - 32) == plansHeading);
    for (int k = 0; k < 31; ++k) {
        const std::string prefix = " " + FormatDateRussian(AddDays(Today, k)) + " ";
        FUZZ_CHECK(report.Text(n - 31 + static_cast<size_t>(k)).starts_with(prefix));
    }

    const std::string plain = report.PlainText("\r\n");
    FUZZ_CHECK(plain.size() == textBytes + 2 * (n + breaks) - breaks);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DateParseResult got = ParseBirthDateText(text);
    const Reference want = ParseByTheRules(text);
    FUZZ_CHECK(got.Accepted == want.Accepted);
    FUZZ_CHECK(got.Day == want.Day && got.Month == want.Month && got.Year == want.Year);
    // Read in parts, cut where the first byte says, and again from what was kept: the same.
    BirthDateTextFilter filter;
    const size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    if (filter.Add(text.substr(0, cut))) {
        filter.Add(text.substr(cut));
    }
    for (const DateParseResult& same : {filter.Parse(), ParseBirthDateText(filter.Kept())}) {
        FUZZ_CHECK(same.Accepted == got.Accepted && same.Day == got.Day &&
                   same.Month == got.Month && same.Year == got.Year);
    }
    if (!got.Accepted) {
        return 0;
    }
    const BirthDate birth = got.Date();
    FUZZ_CHECK(birth.Day >= 1 && birth.Day <= 31 && birth.Month >= 1 && birth.Month <= 12 &&
               birth.Year >= 1890 && birth.Year <= 9999);
    CheckReport(birth);
    return 0;
}
