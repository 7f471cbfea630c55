// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorselin {

// UTF-8 to Windows-1251 at the end of out, one byte a character; a character the code page
// lacks (or a broken UTF-8 sequence) becomes '?'.
void AppendWindows1251(std::string& out, std::string_view utf8);

// Whether every character of the UTF-8 text has a byte in Windows-1251 (no '?' on the way).
bool FitsWindows1251(std::string_view utf8);
// The Windows-1251 byte of a code point, or -1 when the code page lacks it.
int UnicodeToWindows1251(char32_t cp);

// Columns on a monospace screen: one a code point, as every text of the report and the
// square takes (Cyrillic, the grid's lines, the arrows); UTF-8 needs more bytes for them.
constexpr size_t DisplayWidth(std::string_view utf8) {
    size_t n = 0;
    for (const char c : utf8) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

// What NextUtf8 returns for a broken sequence (never a code point).
inline constexpr char32_t BrokenUtf8 = 0xFFFFFFFF;

// Decodes the character at pos and moves pos past it. A broken sequence (stray or invalid
// byte, truncation, overlong form, surrogate, beyond U+10FFFF) gives BrokenUtf8 and moves past
// its longest valid-looking start, at least one byte; nothing past the end is read.
char32_t NextUtf8(std::string_view utf8, size_t& pos);

} // namespace vorselin
