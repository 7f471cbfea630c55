// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// Arbitrary bytes through the JSON Lines writer: as a string, as the input of an error object
// and of a numbers object, and as the lines of a report (each input line one line of a part;
// lines that are no UTF-8 are the core's never, so those are made UTF-8 first). Each output
// must be one JSON value read back by a strict reader, its strings valid UTF-8 that give the
// text again (a report's lines give its "text").
#include "FuzzCheck.h"

#include "report/JsonLines.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vorselin;

// The length of a well-formed UTF-8 sequence at text[at], or 0.
size_t SequenceAt(std::string_view text, size_t at) {
    const auto b = [&](size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned char lead = b(0);
    if (lead < 0x80) {
        return 1;
    }
    const auto cont = [&](size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return b(i) >= low && b(i) <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF) {
        return cont(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool ok = cont(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) && cont(2);
        return ok ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool ok =
            cont(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) && cont(2) && cont(3);
        return ok ? 4 : 0;
    }
    return 0;
}

std::string AsUtf8(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceAt(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

// A strict reader of the JSON the writer makes: objects, arrays, strings, integers.
struct Reader {
    std::string_view Text;
    size_t At = 0;

    char Peek() const { return At < Text.size() ? Text[At] : '\0'; }
    void Expect(char c) {
        FUZZ_CHECK(Peek() == c);
        ++At;
    }

    std::string String() {
        Expect('"');
        std::string out;
        while (true) {
            FUZZ_CHECK(At < Text.size());
            const auto c = static_cast<unsigned char>(Text[At]);
            if (c == '"') {
                ++At;
                return out;
            }
            FUZZ_CHECK(c >= 0x20); // control characters only escaped
            if (c != '\\') {
                const size_t n = SequenceAt(Text, At);
                FUZZ_CHECK(n != 0);
                out.append(Text.substr(At, n));
                At += n;
                continue;
            }
            FUZZ_CHECK(At + 1 < Text.size());
            const char e = Text[At + 1];
            At += 2;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                FUZZ_CHECK(At + 4 <= Text.size());
                unsigned value = 0;
                for (size_t i = 0; i < 4; ++i) {
                    const char h = Text[At + i];
                    const bool digit = h >= '0' && h <= '9';
                    FUZZ_CHECK(digit || (h >= 'a' && h <= 'f'));
                    value = value * 16 + static_cast<unsigned>(digit ? h - '0' : h - 'a' + 10);
                }
                FUZZ_CHECK(value < 0x20); // the writer escapes control characters only
                out += static_cast<char>(value);
                At += 4;
                break;
            }
            default:
                FUZZ_CHECK(false);
            }
        }
    }

    // Any value; strings are handed to onString with their key ("" in an array).
    template <class OnString> void Value(std::string_view key, OnString&& onString) {
        const char c = Peek();
        if (c == '"') {
            onString(key, String());
        } else if (c == '{') {
            ++At;
            if (Peek() == '}') {
                ++At;
                return;
            }
            while (true) {
                const std::string name = String();
                Expect(':');
                Value(name, onString);
                if (Peek() == '}') {
                    ++At;
                    return;
                }
                Expect(',');
            }
        } else if (c == '[') {
            ++At;
            if (Peek() == ']') {
                ++At;
                return;
            }
            while (true) {
                Value("", onString);
                if (Peek() == ']') {
                    ++At;
                    return;
                }
                Expect(',');
            }
        } else {
            if (Peek() == '-') {
                ++At;
            }
            FUZZ_CHECK(Peek() >= '0' && Peek() <= '9');
            while (Peek() >= '0' && Peek() <= '9') {
                ++At;
            }
        }
    }
};

// One object on one line: read back, its strings by key.
template <class OnString> void ReadLine(std::string_view line, OnString&& onString) {
    FUZZ_CHECK(line.size() >= 3 && line.front() == '{' && line.back() == '\n');
    Reader reader{line};
    reader.Value("", onString);
    FUZZ_CHECK(reader.At == line.size() - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = AsUtf8(text);

    std::string out;
    AppendJsonString(out, text);
    Reader reader{out};
    FUZZ_CHECK(reader.String() == utf8 && reader.At == out.size());

    out.clear();
    AppendErrorJson(out, {text, size + 1}, text);
    size_t strings = 0;
    ReadLine(out, [&](std::string_view, const std::string& s) {
        FUZZ_CHECK(s == utf8);
        ++strings;
    });
    FUZZ_CHECK(strings == 2);

    out.clear();
    const JsonSource source{text, 0};
    AppendNumbersJson(out, {29, 12, 1975}, size % 2 == 1, &source);
    ReadLine(out, [&](std::string_view key, const std::string& s) {
        FUZZ_CHECK(key == "Date" ? s == "29.12.1975" : key == "input" && s == utf8);
    });

    // The report: each input line a line of one part, its kind from its first byte.
    ReportModel model;
    std::string expected;
    for (size_t at = 0; at <= utf8.size();) {
        const size_t end = std::min(utf8.find('\n', at), utf8.size());
        const std::string_view line = std::string_view(utf8).substr(at, end - at);
        if (!line.empty() && line[0] == 'H') {
            model.Lines.AddHeading(line);
        } else if (!line.empty() && line[0] == 'B') {
            model.Lines.AddBar(line, static_cast<int32_t>(line.size() % 7));
        } else {
            model.Lines.AddLine(line);
        }
        at = end + 1;
    }
    for (size_t i = 0; i < model.Lines.size(); ++i) {
        std::string shown(model.Lines.Text(i));
        for (char& c : shown) {
            c = c == '\r' ? '\n' : c; // a carriage return ends a line of the text
        }
        expected += shown + '\n';
    }
    const std::span<const ReportPlanEntry> plan = ReportPlan();
    const ReportPlanEntry& row = plan[size % plan.size()];
    model.Parts.push_back(
        {&row, std::vector<int32_t>(row.ValueNames.size(), -7), 0, model.Lines.size()});
    out.clear();
    AppendReportJson(out, {1, 1, 2000}, model, &source);
    std::string joined;
    std::string reportText;
    ReadLine(out, [&](std::string_view key, const std::string& s) {
        if (key == "text" && reportText.empty() && joined.empty()) {
            reportText = s; // the first "text" is the report's, the lines' follow
        } else if (key == "text") {
            joined += s + '\n';
        } else if (key == "part") {
            FUZZ_CHECK(s == row.Name);
        }
    });
    FUZZ_CHECK(reportText == expected);
    FUZZ_CHECK(joined == expected);
    return 0;
}
