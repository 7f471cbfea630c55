// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <cstdint>
#include <string_view>

namespace vorselin {

// The report's look, once for the view, the RTF, the PDF and the command line: centred bold
// dark-blue headings, green stars, every paragraph indented, a monospace face.
inline constexpr uint32_t HeadingRgb = 0x00009A; // RGB (0, 0, 154)
inline constexpr uint32_t BarRgb = 0x008800;     // RGB (0, 136, 0)
inline constexpr int ReportIndentPoints = 10;
inline constexpr std::string_view ReportFontFamily = "Courier New";
inline constexpr double ReportFontPointSize = 10.0;

} // namespace vorselin
