// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vorselin {

// n copies of ch; empty for n <= 0.
inline std::string RepeatChar(char ch, int32_t n) {
    return n > 0 ? std::string(static_cast<size_t>(n), ch) : std::string();
}

// The only way report sections reach their output. Texts are UTF-8; a carriage return inside
// a text starts a new line in the output. Styles (centred bold blue headings, green stars)
// belong to the implementation, not to the sections.
class ReportWriter {
  public:
    virtual ~ReportWriter() = default;

    // One plain line; an empty text is a blank line.
    virtual void AddLine(std::string_view text) = 0;
    // A centred, bold, dark-blue line; the next line is plain again.
    virtual void AddHeading(std::string_view text) = 0;
    // label followed by n stars (none for n <= 0); the stars are green.
    virtual void AddBar(std::string_view label, int32_t n) = 0;

    // Several plain lines at once: the same as AddLine for each, in one call.
    virtual void AddLines(std::span<const std::string_view> lines) {
        for (const std::string_view line : lines) {
            AddLine(line);
        }
    }
    // Plain lines standing end to end in block, each followed by a line feed, their lengths
    // (without it) in lengths: the same as AddLine for each.
    virtual void AddLineBlock(std::string_view block, std::span<const uint32_t> lengths) {
        for (const uint32_t length : lengths) {
            AddLine(block.substr(0, length));
            block.remove_prefix(length + 1);
        }
    }
};

} // namespace vorselin
