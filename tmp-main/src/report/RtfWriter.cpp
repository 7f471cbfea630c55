// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/RtfWriter.h"

#include "report/TextEncoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace vorselin {
namespace {

bool LooksMonospace(std::string_view family) {
    static constexpr std::array<std::string_view, 6> MonospaceHints = {
        "mono", "courier", "consol", "fixed", "typewriter", "code"};
    std::string lower(family);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return std::any_of(MonospaceHints.begin(), MonospaceHints.end(), [&](std::string_view hint) {
        return lower.find(hint) != std::string::npos;
    });
}

void AppendNumber(std::string& out, long value) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

void AppendHexByte(std::string& out, int byte) {
    static constexpr std::string_view HexDigits = "0123456789abcdef";
    out += "\\'";
    out += HexDigits[static_cast<size_t>(byte) >> 4];
    out += HexDigits[static_cast<size_t>(byte) & 0xF];
}

// \uN takes a signed 16-bit N; the fallback after it is what an older reader shows.
void AppendUnicodeEscape(std::string& out, char32_t unit, int fallback) {
    out += "\\u";
    AppendNumber(out, unit >= 0x8000 ? static_cast<long>(unit) - 0x10000 : static_cast<long>(unit));
    if (fallback < 0) {
        out += '?';
    } else {
        AppendHexByte(out, fallback);
    }
}

// Text runs escape every character as \uN (with the code page byte after it); the font table
// takes code page bytes only, and a ';' would end the name there, so it is dropped.
enum class RtfField { Text, FontName };

void AppendEscaped(std::string& out, std::string_view utf8, RtfField field) {
    for (size_t pos = 0; pos < utf8.size();) {
        const char c = utf8[pos];
        if (static_cast<unsigned char>(c) < 0x80) {
            ++pos;
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += c;
            } else if (c == '\t' && field == RtfField::Text) {
                out += "\\tab ";
            } else if (static_cast<unsigned char>(c) >= 0x20 &&
                       !(c == ';' && field == RtfField::FontName)) {
                out += c;
            }
            continue;
        }
        const char32_t cp = NextUtf8(utf8, pos);
        if (field == RtfField::FontName) {
            const int byte = cp == BrokenUtf8 ? -1 : UnicodeToWindows1251(cp);
            if (byte < 0) {
                out += '?';
            } else {
                AppendHexByte(out, byte);
            }
        } else if (cp == BrokenUtf8) {
            out += '?';
        } else if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (v >> 10), -1);
            AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF), -1);
        } else {
            AppendUnicodeEscape(out, cp, UnicodeToWindows1251(cp));
        }
    }
}

template <typename T> size_t IndexOf(std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        return static_cast<size_t>(it - list.begin());
    list.push_back(value);
    return list.size() - 1;
}

long HalfPoints(double pointSize) {
    const double half = std::round(pointSize * 2.0);
    return half >= 1.0 && half <= 32767.0 ? static_cast<long>(half) : 20;
}

} // namespace

std::string WriteRtf(const RichDocument& document) {
    std::vector<std::string_view> fonts;
    std::vector<uint32_t> colours;
    size_t textSize = 0;
    for (const RichParagraph& p : document.Paragraphs) {
        for (const RichRun& r : p.Runs) {
            IndexOf(fonts, std::string_view(r.Family));
            if (r.Rgb)
                IndexOf(colours, *r.Rgb);
            textSize += r.Text.size();
        }
    }

    std::string out;
    out.reserve(256 + textSize * 8 + document.Paragraphs.size() * 48);
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\r\n{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f";
        AppendNumber(out, static_cast<long>(i));
        out += LooksMonospace(fonts[i]) ? "\\fmodern" : "\\fswiss";
        out += "\\fcharset204 ";
        AppendEscaped(out, fonts[i], RtfField::FontName);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (const uint32_t rgb : colours) {
        out += "\\red";
        AppendNumber(out, (rgb >> 16) & 0xFF);
        out += "\\green";
        AppendNumber(out, (rgb >> 8) & 0xFF);
        out += "\\blue";
        AppendNumber(out, rgb & 0xFF);
        out += ';';
    }
    out += "}\r\n";
    if (document.Paper) {
        out += "\\paperw";
        AppendNumber(out, document.Paper->WidthTwips);
        out += "\\paperh";
        AppendNumber(out, document.Paper->HeightTwips);
        out += "\r\n";
    }

    // The paragraph mark takes the font and size of the text before it (a blank paragraph
    // those of the last text above, or of the first text), so lines stand as high as in the
    // view. Each run is a group of its own: its attributes end with it, and a reader such as
    // unrtf, which otherwise starts the alignment only at the first ASCII letter, sees it.
    const RichRun* mark = nullptr;
    for (const RichParagraph& p : document.Paragraphs) {
        if (!p.Runs.empty()) {
            mark = &p.Runs.front();
            break;
        }
    }
    const auto appendFormat = [&](const RichRun& r, bool bold, std::optional<uint32_t> rgb) {
        out += "\\f";
        AppendNumber(out, static_cast<long>(IndexOf(fonts, std::string_view(r.Family))));
        out += "\\fs";
        AppendNumber(out, HalfPoints(r.PointSize));
        out += "\\cf";
        AppendNumber(out, rgb ? static_cast<long>(IndexOf(colours, *rgb)) + 1 : 0);
        out += bold ? "\\b " : "\\b0 ";
    };

    for (const RichParagraph& p : document.Paragraphs) {
        out += "\\pard\\li";
        AppendNumber(out, p.LeftIndentTwips);
        out += p.Centered ? "\\qc" : "\\ql";
        if (!p.Runs.empty())
            mark = &p.Runs.back();
        if (mark != nullptr) {
            appendFormat(*mark, false, std::nullopt);
        } else {
            out += ' ';
        }
        for (const RichRun& r : p.Runs) {
            out += '{';
            appendFormat(r, r.Bold, r.Rgb);
            AppendEscaped(out, r.Text, RtfField::Text);
            out += '}';
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace vorselin
