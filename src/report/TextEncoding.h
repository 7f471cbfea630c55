// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <string>
#include <string_view>

namespace vorselin {

// UTF-8 to Windows-1251, one byte a character; a character the code page lacks (or a broken
// UTF-8 sequence) becomes '?'.
std::string Utf8ToWindows1251(std::string_view utf8);
void AppendWindows1251(std::string& out, std::string_view utf8);

// The Unicode code point of a Windows-1251 byte (0x98, unassigned, gives U+FFFD).
char32_t Windows1251ToUnicode(unsigned char byte);

} // namespace vorselin
