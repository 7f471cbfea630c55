// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/TextEncoding.h"

namespace vorselin {

// Placeholder until the encoder lands.
std::string Utf8ToWindows1251(std::string_view utf8) { return std::string(utf8); }
void AppendWindows1251(std::string& out, std::string_view utf8) { out.append(utf8); }
char32_t Windows1251ToUnicode(unsigned char byte) { return byte; }

} // namespace vorselin
