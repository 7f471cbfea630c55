// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/JsonLines.h"

#include "report/BirthNumbers.h"
#include "report/ClassicalNumbers.h"
#include "report/DateText.h"
#include "report/NumbersCsv.h"
#include "report/PlainReportWriter.h"
#include "report/SquareText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace vorselin {

namespace {

// Whether a byte needs an escape in a JSON string.
constexpr std::array<bool, 256> NeedsEscape = [] {
    std::array<bool, 256> needs{};
    for (size_t c = 0; c < 0x20; ++c) {
        needs[c] = true;
    }
    needs['"'] = true;
    needs['\\'] = true;
    return needs;
}();

// Eight bytes at a time: whether any is below 0x20, a quote or a backslash. The report's
// lines have none but a rare carriage return, so nearly all of a text is copied as it stands.
inline bool AnyEscapeIn(uint64_t word) {
    constexpr uint64_t Ones = 0x0101010101010101ull;
    constexpr uint64_t Highs = 0x8080808080808080ull;
    const auto zeroIn = [](uint64_t x) { return (x - Ones) & ~x & Highs; };
    const uint64_t below = (word - Ones * 0x20) & ~word & Highs;
    return (below | zeroIn(word ^ (Ones * '"')) | zeroIn(word ^ (Ones * '\\'))) != 0;
}

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    size_t i = 0;
    size_t copied = 0;
    const auto flush = [&](size_t to) {
        out.append(text.data() + copied, to - copied);
        copied = to;
    };
    while (i < text.size()) {
        if (i + 8 <= text.size()) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (!AnyEscapeIn(word)) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape[c]) {
            ++i;
            continue;
        }
        flush(i);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
        copied = ++i;
    }
    flush(text.size());
}

// Room enough for the members of one CSV line: every name with its quotes and colon, and the
// line itself.
constexpr size_t ColumnsRoom = 1024;
static_assert(ColumnsRoom > NumbersCsvHeader.size() + size_t{3} * 23 + NumbersCsvLineCapacity);
static_assert(ColumnsRoom > ClassicalCsvHeader.size() + size_t{3} * 22 + NumbersCsvLineCapacity);

// "\"Name\":" for each column of a header, made once.
std::vector<std::string> MemberNames(std::string_view header) {
    std::vector<std::string> names;
    header.remove_suffix(1); // its line feed
    while (true) {
        const size_t comma = header.find(',');
        // Piece by piece: "\"" + std::string(...) trips GCC 12's -Wrestrict at -O3 (mingw).
        std::string& name = names.emplace_back("\"");
        name += header.substr(0, comma);
        name += "\":";
        if (comma == std::string_view::npos) {
            return names;
        }
        header.remove_prefix(comma + 1);
    }
}

// The date's line of --numbers (classical: --classical --numbers) as members of an object at
// p, under the CSV's names: "Date" as a string, the others as the numbers they are; from the
// first column on, or from the second with withDate false. Writes at most ColumnsRoom bytes.
char* PutNumberColumns(char* p, const BirthDate& date, bool classical, bool withDate) {
    static const std::vector<std::string> book = MemberNames(NumbersCsvHeader);
    static const std::vector<std::string> classic = MemberNames(ClassicalCsvHeader);
    const NumbersRecord record = classical ? ClassicalNumbersRecord(date) : BookNumbersRecord(date);
    const std::vector<std::string>& names = classical ? classic : book;
    if (withDate) {
        p = std::copy(names[0].begin(), names[0].end(), p);
        *p++ = '"';
        p = PutDateRecord(p, date.Day, date.Month, date.Year);
        *p++ = '"';
    }
    for (size_t i = 1; i < names.size(); ++i) {
        if (withDate || i > 1) {
            *p++ = ',';
        }
        p = std::copy(names[i].begin(), names[i].end(), p);
        p = std::to_chars(p, p + 11, record.Values[i - 1]).ptr;
    }
    return p;
}

void AppendNumberColumns(std::string& out, const BirthDate& date, bool classical, bool withDate) {
    std::array<char, ColumnsRoom> members;
    const char* end = PutNumberColumns(members.data(), date, classical, withDate);
    out.append(members.data(), static_cast<size_t>(end - members.data()));
}

constexpr std::string_view KindName(LineKind kind) {
    switch (kind) {
    case LineKind::Heading:
        return "heading";
    case LineKind::Bar:
        return "bar";
    case LineKind::Plain:
        break;
    }
    return "line";
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    AppendEscaped(out, text);
    out += '"';
}

void AppendNumbersJson(std::string& out, const BirthDate& date, bool classical) {
    out += '{';
    AppendNumberColumns(out, date, classical, true);
    out += "}\n";
}

void AppendSquareJson(std::string& out, const BirthDate& date, bool classical) {
    out += '{';
    AppendNumberColumns(out, date, classical, true);
    out += ",\"text\":";
    AppendJsonString(out, classical ? ClassicalSquareText(date) : SquareText(date));
    out += "}\n";
}

void AppendReportJson(std::string& out, const BirthDate& date, const PlainReportWriter& report) {
    // A report is written as a batch writes thousands of them: into a scratch buffer by
    // pointer, with room for the worst case (every byte an escape of six, every line a part
    // of its own), and appended to out once.
    size_t textBytes = 0;
    for (size_t i = 0; i < report.size(); ++i) {
        textBytes += report.Text(i).size() + 1;
    }
    const size_t room = 256 + ColumnsRoom + 12 * textBytes + 64 * report.size();
    thread_local std::unique_ptr<char[]> scratch;
    thread_local size_t scratchRoom = 0;
    if (scratchRoom < room) {
        scratch.reset(new char[room]);
        scratchRoom = room;
    }
    char* const base = scratch.get();
    char* p = base;
    const auto put = [&p](std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    };
    put("{\"date\":\"");
    p = PutDateRecord(p, date.Day, date.Month, date.Year);
    put("\",\"text\":\"");
    // Each line escaped once, into "text"; "lines" copies its escaped parts. A carriage return
    // inside a line ends a line of the text, as on screen, so it starts another entry.
    struct Part {
        uint32_t From;
        uint32_t Size;
        uint32_t Line;
    };
    thread_local std::vector<Part> parts;
    parts.clear();
    for (size_t i = 0; i < report.size(); ++i) {
        const std::string_view text = report.Text(i);
        char* from = p;
        size_t k = 0;
        // Eight bytes at a time while none needs an escape: the whole line, nearly always.
        for (; k + 8 <= text.size(); k += 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + k, 8);
            if (AnyEscapeIn(word)) {
                break;
            }
            std::memcpy(p, &word, 8);
            p += 8;
        }
        if (k < text.size() && k + 8 > text.size() && text.size() >= 8) {
            // The rest as the last eight bytes, overlapping what is copied.
            uint64_t word;
            std::memcpy(&word, text.data() + text.size() - 8, 8);
            if (!AnyEscapeIn(word)) {
                std::memcpy(p - (k - (text.size() - 8)), &word, 8);
                p += text.size() - k;
                k = text.size();
            }
        }
        for (; k < text.size(); ++k) {
            const auto c = static_cast<unsigned char>(text[k]);
            if (c == '\r') {
                parts.push_back({static_cast<uint32_t>(from - base),
                                 static_cast<uint32_t>(p - from), static_cast<uint32_t>(i)});
                put("\\n");
                from = p;
            } else if (!NeedsEscape[c]) {
                *p++ = static_cast<char>(c);
            } else {
                std::string escaped;
                AppendEscaped(escaped, text.substr(k, 1));
                put(escaped);
            }
        }
        parts.push_back({static_cast<uint32_t>(from - base), static_cast<uint32_t>(p - from),
                         static_cast<uint32_t>(i)});
        put("\\n");
    }
    put("\",\"lines\":[");
    for (size_t k = 0; k < parts.size(); ++k) {
        const Part& part = parts[k];
        const LineKind kind = report.Kind(part.Line);
        put(k == 0 ? "{\"kind\":\"" : ",{\"kind\":\"");
        put(KindName(kind));
        put("\",\"text\":\"");
        std::memcpy(p, base + part.From, part.Size);
        p += part.Size;
        *p++ = '"';
        if (kind == LineKind::Bar) {
            const bool lastPart = k + 1 == parts.size() || parts[k + 1].Line != part.Line;
            put(",\"stars\":");
            const int32_t stars = lastPart ? report.Stars(part.Line) : 0;
            p = std::to_chars(p, p + 12, stars).ptr;
        }
        *p++ = '}';
    }
    put("],");
    p = PutNumberColumns(p, date, false, false);
    put("}\n");
    out.append(base, static_cast<size_t>(p - base));
}

} // namespace vorselin
