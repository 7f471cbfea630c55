// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// consumer MODE TODAY < DATES: what vorselin-report prints for the lines of standard input,
// made through the installed library. MODE: report, report-iso (plan dates as YYYY-MM-DD,
// through a date writer of its own), report-parts (the structured report's lines joined),
// square, classical-square, numbers, classical-numbers, and
// numbers-struct, classical-numbers-struct: the structs written in the CSV's shape;
// report-value, square-value: of the date as a year_month_day (from the numbers of the text).
// consumer version: the headers' version and the library's, which must be one; consumer
// today: the local date.
#include <vorselin/vorselin.h>

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string Row(int day, int month, int year, std::initializer_list<int32_t> values) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", day, month, year);
    std::string row = date;
    for (const int32_t v : values) {
        row += ',' + std::to_string(v);
    }
    return row + '\n';
}

std::optional<std::string> StructRow(const std::string& typed, bool classical) {
    if (classical) {
        const auto n = vorselin::ClassicalNumbersOf(typed);
        if (!n) {
            return std::nullopt;
        }
        const auto& c = n->DigitCounts;
        const auto& s = n->LineSums;
        return "\n" + Row(n->Day, n->Month, n->Year,
                          {n->FirstNumber,
                           n->SecondNumber,
                           n->ThirdNumber,
                           n->FourthNumber,
                           c[1],
                           c[2],
                           c[3],
                           c[4],
                           c[5],
                           c[6],
                           c[7],
                           c[8],
                           c[9],
                           s[0],
                           s[1],
                           s[2],
                           s[3],
                           s[4],
                           s[5],
                           s[6],
                           s[7]});
    }
    const auto n = vorselin::NumbersOf(typed);
    if (!n) {
        return std::nullopt;
    }
    const auto& c = n->DigitCounts;
    const auto& s = n->LineSums;
    return "\n" + Row(n->Day, n->Month, n->Year,
                      {n->FirstNumber,
                       n->SecondNumber,
                       n->DifferenceNumber,
                       n->ThirdNumber,
                       n->ThirdNegative ? 1 : 0,
                       n->FourthNumber,
                       c[1],
                       c[2],
                       c[3],
                       c[4],
                       c[5],
                       c[6],
                       c[7],
                       c[8],
                       c[9],
                       n->LivesNumber,
                       s[0],
                       s[1],
                       s[2],
                       s[3],
                       s[4],
                       s[5]});
}

// The structured report's lines, each ended by a line feed: the report's text. Its parts have
// names, and the life numbers' first value is the goal.
std::optional<std::string> JoinedParts(const std::string& typed,
                                       std::chrono::year_month_day today) {
    const auto report = vorselin::ReportAsParts(typed, today);
    if (!report) {
        return std::nullopt;
    }
    std::string text;
    for (const vorselin::StructuredReport::Part& part : report->Parts) {
        if (part.Section.empty() || part.Name.empty() ||
            (part.Name == "lifeNumbers" && part.Values.at(0).Name != "goal")) {
            return "a part without its names\n";
        }
        for (const vorselin::StructuredReport::Line& line : part.Lines) {
            text += line.Text + '\n';
        }
    }
    return text;
}

} // namespace

#ifdef CONSUMER_PLUGIN
extern "C" __attribute__((visibility("default"))) int ConsumerMain(int argc, char** argv) {
#else
int main(int argc, char** argv) {
#endif
    static_assert(noexcept(vorselin::Version()));
    if (argc == 2 && std::string_view(argv[1]) == "version") {
        std::cout << VORSELIN_VERSION_MAJOR << '.' << VORSELIN_VERSION_MINOR << '.'
                  << VORSELIN_VERSION_PATCH << ' ' << VORSELIN_VERSION_STRING << ' '
                  << vorselin::Version() << '\n';
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "today") {
        const std::chrono::year_month_day today = vorselin::LocalToday();
        std::printf("%04d-%02u-%02u\n", static_cast<int>(today.year()),
                    static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: consumer MODE YYYY-MM-DD < DATES\n";
        return 2;
    }
    const std::string mode = argv[1];
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(argv[2], "%d-%u-%u", &y, &m, &d) != 3) {
        return 2;
    }
    const std::chrono::year_month_day today{std::chrono::year{y}, std::chrono::month{m},
                                            std::chrono::day{d}};
    vorselin::ReportMaker iso(today, [](std::chrono::year_month_day date) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        return std::string(text);
    });
    const bool numbers = mode.find("numbers") != std::string::npos;
    const bool classical = mode.starts_with("classical-");
    int status = 0;
    bool first = true;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) {
            continue;
        }
        std::optional<std::string> answer;
        // The date as a value: the day, month and year the text was read as.
        const auto numbersOf = vorselin::NumbersOf(line);
        const auto value = numbersOf ? std::optional(std::chrono::year{numbersOf->Year} /
                                                     numbersOf->Month / numbersOf->Day)
                                     : std::nullopt;
        if (mode == "report") {
            answer = vorselin::Report(line, today);
        } else if (mode == "report-value") {
            answer = value ? vorselin::Report(*value, today) : std::nullopt;
        } else if (mode == "square-value") {
            answer = value ? vorselin::Square(*value) : std::nullopt;
        } else if (mode == "report-iso") {
            answer = iso(line);
        } else if (mode == "report-parts") {
            answer = JoinedParts(line, today);
        } else if (mode.ends_with("-struct")) {
            answer = StructRow(line, classical);
        } else if (numbers) {
            answer = vorselin::NumbersCsv(line, classical);
        } else {
            answer = vorselin::Square(line, classical);
        }
        if (!answer) {
            std::cerr << "consumer: " << vorselin::RejectedDateMessage(line) << '\n';
            status = 2;
            continue;
        }
        if (numbers) {
            // The header once (the structs' rows have none: the caller compares without it),
            // then a line a date.
            std::cout << (first && !mode.ends_with("-struct")
                              ? *answer
                              : answer->substr(answer->find('\n') + 1));
        } else {
            std::cout << (first ? "" : "\f\n") << *answer;
        }
        first = false;
    }
    return status;
}
