// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Text between UTF-8 and the character set of the process's locale (LC_CTYPE), for messages:
// the system writes its reasons in that set, and a terminal under KOI8-R or CP1251 shows only
// that set.

#include <cstdio>
#include <string>
#include <string_view>

namespace vorselin::platform {

// Text in the locale's character set as UTF-8; what cannot be read becomes U+FFFD.
std::string FromLocaleCharset(std::string_view text);

// UTF-8 in the locale's character set; what the set lacks is written as near as it can be
// (« as <<) or as '?'.
std::string ToLocaleCharset(std::string_view utf8);

// UTF-8 onto a console window as its characters, whatever its code page, where stream is one
// (a console takes no UTF-8 bytes): true when written there. A terminal, a file or a pipe
// takes bytes, and gets false.
bool WriteToConsole(std::FILE* stream, std::string_view utf8);

} // namespace vorselin::platform
