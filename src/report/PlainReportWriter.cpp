// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/PlainReportWriter.h"

#include <algorithm>
#include <cstring>

namespace vorselin {

std::string RepeatChar(char ch, int32_t n) {
    return n > 0 ? std::string(static_cast<size_t>(n), ch) : std::string();
}

void PlainReportWriter::Append(std::string_view a, std::string_view b, LineKind kind,
                               int32_t stars) {
    const size_t size = a.size() + b.size();
    if (FBuffer.size() - FUsed < size) {
        FBuffer.resize(std::max(FBuffer.size() * 2, FUsed + size + 4096));
    }
    char* const p = FBuffer.data() + FUsed;
    // An empty view may have no data at all, which memcpy must not be given.
    if (!a.empty()) {
        std::memcpy(p, a.data(), a.size());
    }
    if (!b.empty()) {
        std::memcpy(p + a.size(), b.data(), b.size());
    }
    FLines.push_back({static_cast<uint32_t>(FUsed), static_cast<uint32_t>(size), kind, stars});
    FUsed += size;
}

void PlainReportWriter::AddLine(std::string_view text) {
    Append(text, {}, LineKind::Plain, 0);
}

void PlainReportWriter::AddHeading(std::string_view text) {
    Append(text, {}, LineKind::Heading, 0);
}

void PlainReportWriter::AddBar(std::string_view label, int32_t n) {
    static constexpr std::string_view kStars = "*******************************************";
    const int32_t stars = n > 0 ? n : 0;
    if (static_cast<size_t>(stars) <= kStars.size()) {
        Append(label, kStars.substr(0, static_cast<size_t>(stars)), LineKind::Bar, stars);
    } else {
        Append(label, RepeatChar('*', stars), LineKind::Bar, stars);
    }
}

void PlainReportWriter::InsertTopLine() {
    FLines.insert(FLines.begin(), Span{0, 0, LineKind::Plain, 0});
}

void PlainReportWriter::Clear() {
    FUsed = 0;
    FLines.clear();
}

std::string_view PlainReportWriter::Text(size_t i) const {
    const Span& s = FLines[i];
    return {FBuffer.data() + s.Offset, s.Length};
}

void PlainReportWriter::AppendPlainText(std::string& out, std::string_view eol) const {
    for (size_t i = 0; i < FLines.size(); ++i) {
        std::string_view text = Text(i);
        for (size_t cr; (cr = text.find('\r')) != std::string_view::npos;) {
            out.append(text.substr(0, cr));
            out.append(eol);
            text.remove_prefix(cr + 1);
        }
        out.append(text);
        out.append(eol);
    }
}

std::string PlainReportWriter::PlainText(std::string_view eol) const {
    std::string out;
    out.reserve(FUsed + FLines.size() * (eol.size() + 1));
    AppendPlainText(out, eol);
    return out;
}

} // namespace vorselin
