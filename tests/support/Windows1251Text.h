// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// What tests, fuzzers and benchmarks check the product's Windows-1251 writing with; the
// product itself only appends (AppendWindows1251).

#include "report/TextEncoding.h"

#include <array>
#include <string>
#include <string_view>

namespace vorselin {

// UTF-8 to Windows-1251, one byte a character; a character the code page lacks (or a broken
// UTF-8 sequence) becomes '?'.
inline std::string Utf8ToWindows1251(std::string_view utf8) {
    std::string out;
    AppendWindows1251(out, utf8);
    return out;
}

// The Unicode code point of a Windows-1251 byte (0x98, unassigned, gives U+FFFD): the
// product's own mapping read backwards, so that no second table can drift from it.
inline char32_t Windows1251ToUnicode(unsigned char byte) {
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        t.fill(U'\uFFFD');
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            if (const int b = UnicodeToWindows1251(cp); b >= 0) {
                t[static_cast<size_t>(b)] = cp;
            }
        }
        return t;
    }();
    return table[byte];
}

} // namespace vorselin
