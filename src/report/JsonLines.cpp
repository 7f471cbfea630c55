// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/JsonLines.h"

#include "report/BirthNumbers.h"
#include "report/ClassicalNumbers.h"
#include "report/DateText.h"
#include "report/NumbersCsv.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/SquareText.h"
#include "report/TextEncoding.h"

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

// The one escape of a JSON string's contents: text at p, escaped; p's room must be six bytes
// a byte of text. A carriage return goes to onReturn(p), which gives where to go on. Validate
// writes U+FFFD for each byte that is no UTF-8; without it the text is trusted to be UTF-8
// (the core's own).
template <bool Validate, class OnReturn>
char* PutEscaped(char* p, std::string_view text, OnReturn&& onReturn) {
    static constexpr char Hex[] = "0123456789abcdef";
    constexpr uint64_t Highs = 0x8080808080808080ull;
    size_t i = 0;
    while (i < text.size()) {
        if (i + 8 <= text.size()) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (!AnyEscapeIn(word) && (!Validate || (word & Highs) == 0)) {
                std::memcpy(p, &word, 8);
                p += 8;
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t next = i + 1;
            if (Validate) {
                next = i;
                if (NextUtf8(text, next) == BrokenUtf8) {
                    p = std::copy_n("\xEF\xBF\xBD", 3, p); // U+FFFD, for this one byte
                    ++i;
                    continue;
                }
            }
            p = std::copy(text.begin() + static_cast<std::ptrdiff_t>(i),
                          text.begin() + static_cast<std::ptrdiff_t>(next), p);
            i = next;
            continue;
        }
        ++i;
        if (!NeedsEscape[c]) {
            *p++ = static_cast<char>(c);
            continue;
        }
        switch (c) {
        case '"':
            p = std::copy_n("\\\"", 2, p);
            break;
        case '\\':
            p = std::copy_n("\\\\", 2, p);
            break;
        case '\n':
            p = std::copy_n("\\n", 2, p);
            break;
        case '\r':
            p = onReturn(p);
            break;
        case '\t':
            p = std::copy_n("\\t", 2, p);
            break;
        default:
            p = std::copy_n("\\u00", 4, p);
            *p++ = Hex[c >> 4];
            *p++ = Hex[c & 15];
        }
    }
    return p;
}

char* EscapedReturn(char* p) {
    return std::copy_n("\\r", 2, p);
}

// A scratch buffer of a thread with room for at least room bytes: a report is written into it
// by pointer and appended to its string once.
char* Scratch(size_t room) {
    thread_local std::unique_ptr<char[]> scratch;
    thread_local size_t scratchRoom = 0;
    if (scratchRoom < room) {
        scratch.reset(new char[room]);
        scratchRoom = room;
    }
    return scratch.get();
}

// write(p) puts a small object at the end of out, by pointer, in room bytes at most.
template <class Write> void AppendBy(std::string& out, size_t room, Write&& write) {
    const size_t at = out.size();
    out.resize(at + room);
    char* const end = write(out.data() + at);
    out.resize(static_cast<size_t>(end - out.data()));
}

char* Put(char* p, std::string_view text) {
    return std::copy(text.begin(), text.end(), p);
}

char* PutJsonString(char* p, std::string_view text) {
    *p++ = '"';
    p = PutEscaped<true>(p, text, EscapedReturn);
    *p++ = '"';
    return p;
}

// What PutSource writes at most for source.
size_t SourceRoom(const JsonSource* source) {
    return source == nullptr ? 0 : 64 + 6 * source->Input.value_or("").size();
}

// "input":"...","line":3, of source (none: nothing).
char* PutSource(char* p, const JsonSource* source) {
    if (source == nullptr) {
        return p;
    }
    if (source->Input) {
        p = Put(p, "\"input\":");
        p = PutJsonString(p, *source->Input);
        *p++ = ',';
    }
    if (source->Line != 0) {
        p = Put(p, "\"line\":");
        p = std::to_chars(p, p + 24, source->Line).ptr;
        *p++ = ',';
    }
    return p;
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

} // namespace

std::string_view JsonLineKind(LineKind kind) {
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

void AppendJsonString(std::string& out, std::string_view text) {
    AppendBy(out, 2 + 6 * text.size(), [&](char* p) { return PutJsonString(p, text); });
}

void AppendNumbersJson(std::string& out, const BirthDate& date, bool classical,
                       const JsonSource* source) {
    AppendBy(out, ColumnsRoom + SourceRoom(source) + 4, [&](char* p) {
        *p++ = '{';
        p = PutSource(p, source);
        p = PutNumberColumns(p, date, classical, true);
        return Put(p, "}\n");
    });
}

void AppendSquareJson(std::string& out, const BirthDate& date, bool classical,
                      const JsonSource* source) {
    const std::string text = classical ? ClassicalSquareText(date) : SquareText(date);
    AppendBy(out, ColumnsRoom + SourceRoom(source) + 6 * text.size() + 16, [&](char* p) {
        *p++ = '{';
        p = PutSource(p, source);
        p = PutNumberColumns(p, date, classical, true);
        p = Put(p, ",\"text\":");
        p = PutJsonString(p, text);
        return Put(p, "}\n");
    });
}

void AppendReportJson(std::string& out, const BirthDate& date, const ReportModel& report,
                      const JsonSource* source) {
    // A report is written as a batch writes thousands of them: into a scratch buffer by
    // pointer, with room for the worst case (every byte an escape of six, every line a part
    // of its own), and appended to out once.
    const PlainReportWriter& lines = report.Lines;
    // Each line and each carriage return in one starts an entry of "lines", which names its
    // section and part.
    size_t textBytes = 0;
    size_t entries = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = lines.Text(i);
        textBytes += text.size() + 1;
        entries += 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\r'));
    }
    size_t names = 0;
    size_t partsRoom = 0;
    for (const ReportModel::Part& part : report.Parts) {
        names = std::max(names, SectionName(part.Row->Section).size() + part.Row->Name.size());
        partsRoom += 64 + SectionName(part.Row->Section).size() + part.Row->Name.size();
        for (const std::string_view name : part.Row->ValueNames) {
            partsRoom += name.size() + 16;
        }
    }
    constexpr size_t EntryRoom = 96; // its members but its text and names
    char* const base = Scratch(256 + ColumnsRoom + SourceRoom(source) + 12 * textBytes +
                               (EntryRoom + names) * entries + partsRoom);
    char* p = base;
    *p++ = '{';
    p = PutSource(p, source);
    p = Put(p, "\"Date\":\"");
    p = PutDateRecord(p, date.Day, date.Month, date.Year);
    p = Put(p, "\",\"text\":\"");
    // Each line escaped once, into "text"; "lines" copies its escaped pieces. A carriage
    // return inside a line ends a line of the text, as on screen, so it starts another entry.
    struct Piece {
        uint32_t From;
        uint32_t Size;
        uint32_t Line;
    };
    thread_local std::vector<Piece> pieces;
    pieces.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        char* from = p;
        p = PutEscaped<false>(p, lines.Text(i), [&](char* at) {
            pieces.push_back({static_cast<uint32_t>(from - base), static_cast<uint32_t>(at - from),
                              static_cast<uint32_t>(i)});
            at = Put(at, "\\n");
            from = at;
            return at;
        });
        pieces.push_back({static_cast<uint32_t>(from - base), static_cast<uint32_t>(p - from),
                          static_cast<uint32_t>(i)});
        p = Put(p, "\\n");
    }
    p = Put(p, "\",\"lines\":[");
    auto part = report.Parts.begin();
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& piece = pieces[k];
        while (part != report.Parts.end() && part->EndLine <= piece.Line) {
            ++part;
        }
        const LineKind kind = lines.Kind(piece.Line);
        p = Put(p, k == 0 ? "{\"kind\":\"" : ",{\"kind\":\"");
        p = Put(p, JsonLineKind(kind));
        p = Put(p, "\",\"text\":\"");
        p = std::copy_n(base + piece.From, piece.Size, p);
        *p++ = '"';
        if (kind == LineKind::Bar) {
            const bool lastPiece = k + 1 == pieces.size() || pieces[k + 1].Line != piece.Line;
            p = Put(p, ",\"stars\":");
            const int32_t stars = lastPiece ? lines.Stars(piece.Line) : 0;
            p = std::to_chars(p, p + 12, stars).ptr;
        }
        if (part != report.Parts.end()) {
            p = Put(p, ",\"section\":\"");
            p = Put(p, SectionName(part->Row->Section));
            p = Put(p, "\",\"part\":\"");
            p = Put(p, part->Row->Name);
            *p++ = '"';
        }
        *p++ = '}';
    }
    p = Put(p, "],\"parts\":[");
    for (const ReportModel::Part& each : report.Parts) {
        p = Put(p, &each == report.Parts.data() ? "{\"section\":\"" : ",{\"section\":\"");
        p = Put(p, SectionName(each.Row->Section));
        p = Put(p, "\",\"part\":\"");
        p = Put(p, each.Row->Name);
        p = Put(p, "\",\"values\":{");
        const std::span<const std::string_view> names = each.Row->ValueNames;
        for (size_t v = 0; v < names.size() && v < each.Values.size(); ++v) {
            if (v != 0) {
                *p++ = ',';
            }
            *p++ = '"';
            p = Put(p, names[v]);
            p = Put(p, "\":");
            p = std::to_chars(p, p + 12, each.Values[v]).ptr;
        }
        p = Put(p, "}}");
    }
    p = Put(p, "],");
    p = PutNumberColumns(p, date, false, false);
    p = Put(p, "}\n");
    out.append(base, static_cast<size_t>(p - base));
}

void AppendErrorJson(std::string& out, const JsonSource& source, std::string_view message) {
    AppendBy(out, SourceRoom(&source) + 6 * message.size() + 16, [&](char* p) {
        *p++ = '{';
        p = PutSource(p, &source);
        p = Put(p, "\"error\":");
        p = PutJsonString(p, message);
        return Put(p, "}\n");
    });
}

} // namespace vorselin
