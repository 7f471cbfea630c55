// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// Arbitrary bytes as a small report for the writers of saved files. Each input line is one
// writer call, chosen by its first byte:
//   H<text>  heading          B<n><label>  bar of (signed) n stars
//   F<name>  font family      S<number>    point size (strtod: nan, inf, hex ...)
//   anything else: a plain line of the whole text.
// The plain text, its Windows-1251 form and the RTF of the report are checked for shape.
#include "FuzzCheck.h"

#include "Windows1251Text.h"
#include "report/PlainReportWriter.h"
#include "report/RichDocument.h"
#include "report/RtfWriter.h"
#include "report/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace vorselin;

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Pure 7-bit text, one outer group closed exactly once at the end, escapes well formed.
void CheckRtf(std::string_view rtf) {
    FUZZ_CHECK(rtf.starts_with("{\\rtf1"));
    int depth = 0;
    size_t i = 0;
    for (; i < rtf.size(); ++i) {
        const char c = rtf[i];
        const auto u = static_cast<unsigned char>(c);
        FUZZ_CHECK(u < 0x80);
        FUZZ_CHECK(u >= 0x20 || c == '\r' || c == '\n');
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            FUZZ_CHECK(--depth >= 0);
            if (depth == 0) {
                break;
            }
        } else if (c == '\\') {
            FUZZ_CHECK(i + 1 < rtf.size());
            const char next = rtf[i + 1];
            if (next == '\'') {
                FUZZ_CHECK(i + 3 < rtf.size() && IsHex(rtf[i + 2]) && IsHex(rtf[i + 3]));
                i += 3;
            } else if (IsLetter(next)) {
                size_t j = i + 1;
                while (j < rtf.size() && IsLetter(rtf[j]))
                    ++j;
                const std::string_view word = rtf.substr(i + 1, j - i - 1);
                const size_t numberStart = j;
                if (j < rtf.size() && rtf[j] == '-')
                    ++j;
                while (j < rtf.size() && rtf[j] >= '0' && rtf[j] <= '9')
                    ++j;
                if (word == "u") {
                    FUZZ_CHECK(j > numberStart);
                    const long v = std::strtol(
                        std::string(rtf.substr(numberStart, j - numberStart)).c_str(), nullptr, 10);
                    FUZZ_CHECK(v >= -32768 && v <= 32767);
                }
                // A blank after a control word is its delimiter, not text.
                i = (j < rtf.size() && rtf[j] == ' ') ? j : j - 1;
            } else {
                ++i; // \\ \{ \} and the other control symbols
            }
        }
    }
    FUZZ_CHECK(depth == 0 && i < rtf.size());
    FUZZ_CHECK(rtf.substr(i + 1) == "\r\n");
}

void CheckWindows1251(std::string_view utf8, std::string_view cp1251) {
    size_t out = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = NextUtf8(utf8, pos);
        FUZZ_CHECK(out < cp1251.size());
        const auto byte = static_cast<unsigned char>(cp1251[out++]);
        const int want = cp == BrokenUtf8 ? -1 : UnicodeToWindows1251(cp);
        if (want < 0) {
            FUZZ_CHECK(byte == '?');
        } else {
            FUZZ_CHECK(byte == want && Windows1251ToUnicode(byte) == cp);
        }
    }
    FUZZ_CHECK(out == cp1251.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    PlainReportWriter report;
    std::string family = "Courier New";
    double pointSize = 10.0;
    size_t lines = 0;
    size_t breaks = 0;
    while (!input.empty()) {
        const size_t lf = input.find('\n');
        const std::string_view line = input.substr(0, lf);
        input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
        const char kind = line.empty() ? '\0' : line.front();
        const std::string_view rest = line.empty() ? line : line.substr(1);
        std::string_view text = line;
        switch (kind) {
        case 'H':
            report.AddHeading(text = rest);
            break;
        case 'B': {
            const int32_t n = rest.empty() ? 0 : static_cast<signed char>(rest.front());
            text = rest.empty() ? rest : rest.substr(1);
            report.AddBar(text, n);
            FUZZ_CHECK(report.Stars(report.size() - 1) == (n > 0 ? n : 0));
            FUZZ_CHECK(report.Text(report.size() - 1).size() == text.size() + (n > 0 ? n : 0));
            break;
        }
        case 'F':
            family = std::string(rest);
            continue;
        case 'S':
            pointSize = std::strtod(std::string(rest).c_str(), nullptr);
            continue;
        default:
            report.AddLine(text);
            break;
        }
        ++lines;
        for (const char c : text)
            breaks += c == '\r';
    }
    FUZZ_CHECK(report.size() == lines);

    const std::string crlf = report.PlainText("\r\n");
    const std::string lf = report.PlainText("\n");
    FUZZ_CHECK(lf.find('\r') == std::string::npos);
    FUZZ_CHECK(crlf.size() == lf.size() + lines + breaks);

    const std::string cp1251 = Utf8ToWindows1251(crlf);
    CheckWindows1251(crlf, cp1251);

    RichDocument doc = RichDocumentFromReport(report, family, pointSize);
    FUZZ_CHECK(doc.Paragraphs.size() == lines + breaks);
    for (const RichParagraph& p : doc.Paragraphs) {
        for (const RichRun& r : p.Runs) {
            FUZZ_CHECK(!r.Text.empty() && r.Text.find('\r') == std::string::npos);
        }
    }
    CheckRtf(WriteRtf(doc));

    // The same runs each in a font named by its own text and a colour of its own: every
    // byte sequence in the font and colour tables.
    uint32_t rgb = 0x123456;
    for (RichParagraph& p : doc.Paragraphs) {
        for (RichRun& r : p.Runs) {
            r.Family = r.Text;
            rgb = rgb * 1103515245u + 12345u;
            r.Rgb = rgb & 0xFFFFFF;
            r.Bold = !r.Bold;
        }
        p.LeftIndentTwips = static_cast<int>(rgb);
    }
    CheckRtf(WriteRtf(doc));
    return 0;
}
