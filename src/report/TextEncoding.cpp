// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace vorselin {
namespace {

// Bytes 0x80-0xBF; below is ASCII, above is А-я in order (U+0410-U+044F).
constexpr std::array<char16_t, 64> HighHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\uFFFD', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};
// The one byte of the code page without a character. Its slot in HighHalf, index 24, holds U+FFFD
// only as a filler, and the reverse table leaves it out, so U+FFFD itself has no byte.
constexpr unsigned char Unassigned = 0x98;

// The same 63 characters sorted by code point, for the way back.
using Reverse = std::pair<char16_t, unsigned char>;
// Built at compile time. The size must match the number of assigned slots: with one too many, a
// {0, 0} entry would stay in the table.
constexpr std::array<Reverse, 63> ReverseTable = [] {
    std::array<Reverse, 63> r{};
    size_t n = 0;
    for (size_t i = 0; i < HighHalf.size(); ++i) {
        if (0x80 + i != Unassigned) {
            r[n++] = {HighHalf[i], static_cast<unsigned char>(0x80 + i)};
        }
    }
    // Pairs compare by code point first, which gives the order that lower_bound needs.
    std::sort(r.begin(), r.end());
    return r;
}();

} // namespace

int UnicodeToWindows1251(char32_t cp) {
    if (cp < 0x80)
        return static_cast<int>(cp);
    // Ж (U+0416) gives 0x416 - 0x410 + 0xC0 = 0xC6. Ё (U+0401) lies outside this run and is found
    // in the table, as 0xA8.
    if (cp >= U'\u0410' && cp <= U'\u044F')
        return static_cast<int>(cp - U'\u0410' + 0xC0);
    // Must come before the cast, which keeps only 16 bits: U+10401 would turn into U+0401 and pass
    // for Ё.
    if (cp > 0xFFFF)
        return -1;
    const auto c = static_cast<char16_t>(cp);
    const auto it = std::lower_bound(ReverseTable.begin(), ReverseTable.end(), c,
                                     [](const Reverse& e, char16_t v) { return e.first < v; });
    return it != ReverseTable.end() && it->first == c ? it->second : -1;
}

// pos must be inside the text on entry, as the lead byte is read without a check.
char32_t NextUtf8(std::string_view utf8, size_t& pos) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = at(pos);
    ++pos;
    if (lead < 0x80)
        return lead;

    // The length of the sequence and the range of its second byte; the narrow ranges rule
    // out overlong forms, surrogates and code points beyond U+10FFFF.
    size_t more = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
        // E0 with a second byte below A0 would spell a code point below U+0800, which fits in two
        // bytes; ED above 9F would give a surrogate.
        if (lead == 0xE0)
            lo = 0xA0;
        if (lead == 0xED)
            hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            lo = 0x90;
        if (lead == 0xF4)
            hi = 0x8F;
    } else {
        return BrokenUtf8;
    }
    // The byte that breaks a sequence is not consumed, so the next call starts on it: E2 82 41
    // gives BrokenUtf8, then 'A'.
    for (; more > 0; --more) {
        if (pos >= utf8.size() || at(pos) < lo || at(pos) > hi)
            return BrokenUtf8;
        // Each following byte adds six bits: D0 96 gives 0x10, then 0x10 << 6 | 0x16 = 0x416.
        cp = (cp << 6) | (at(pos) & 0x3F);
        ++pos;
        // Only the second byte has a narrowed range.
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

void AppendWindows1251(std::string& out, std::string_view utf8) {
    // Every output byte uses up at least one input byte, so this is enough room.
    out.reserve(out.size() + utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            out.push_back(utf8[pos++]);
            continue;
        }
        const char32_t cp = NextUtf8(utf8, pos);
        const int byte = cp == BrokenUtf8 ? -1 : UnicodeToWindows1251(cp);
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
}

bool FitsWindows1251(std::string_view utf8) {
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = NextUtf8(utf8, pos);
        if (cp == BrokenUtf8 || UnicodeToWindows1251(cp) < 0) {
            return false;
        }
    }
    return true;
}

} // namespace vorselin
