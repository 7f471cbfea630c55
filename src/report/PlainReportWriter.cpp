// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/PlainReportWriter.h"

#include <algorithm>
#include <cstring>

namespace vorselin {

namespace {

// Bars up to this many stars are cut from it; a longer one (no report has one) is built.
constexpr std::string_view StarRow =
    "****************************************************************";

} // namespace

// Out of line, so that appending keeps to a few instructions.
[[gnu::noinline]] void PlainReportWriter::Grow(size_t bytes) {
    if (FTextRoom - FUsed < bytes) {
        const size_t room = std::max(FTextRoom * 2, FUsed + bytes + 8192);
        std::unique_ptr<char[]> text(new char[room]);
        std::copy_n(FText.get(), FUsed, text.get());
        FText = std::move(text);
        FTextRoom = room;
    }
    if (FCount == FLineRoom) {
        const size_t room = FLineRoom * 2 + 128;
        std::unique_ptr<Span[]> lines(new Span[room]);
        std::copy_n(FLines.get(), FCount, lines.get());
        FLines = std::move(lines);
        FLineRoom = room;
    }
}

// The line's own text first, then more: a bar is its label and its stars.
inline void PlainReportWriter::Append(std::string_view text, std::string_view more, LineKind kind,
                                      int32_t stars) {
    const size_t used = FUsed;
    const size_t count = FCount;
    const size_t size = text.size() + more.size();
    if (size >= FTextRoom - used || count == FLineRoom) {
        return AppendGrowing(text, more, kind, stars);
    }
    FLines[count] = {static_cast<uint32_t>(used), static_cast<uint32_t>(size), kind, stars};
    FCount = count + 1;
    FUsed = used + size + 1;
    char* const p = FText.get() + used;
    p[size] = '\n';
    // An empty view may have no data at all, which memcpy must not be given.
    if (!text.empty()) {
        std::memcpy(p, text.data(), text.size());
    }
    if (!more.empty()) {
        std::memcpy(p + text.size(), more.data(), more.size());
    }
}

// Out of line, so that appending needs no registers of its own to keep across a call.
[[gnu::noinline]] void PlainReportWriter::AppendGrowing(std::string_view text,
                                                        std::string_view more, LineKind kind,
                                                        int32_t stars) {
    Grow(text.size() + more.size() + 1);
    Append(text, more, kind, stars);
}

void PlainReportWriter::AddLine(std::string_view text) {
    Append(text, {}, LineKind::Plain, 0);
}

void PlainReportWriter::AddHeading(std::string_view text) {
    Append(text, {}, LineKind::Heading, 0);
}

void PlainReportWriter::AddBar(std::string_view label, int32_t n) {
    const auto stars = static_cast<size_t>(std::max(n, 0));
    if (stars > StarRow.size()) {
        return AppendGrowing(label, RepeatChar('*', n), LineKind::Bar, n);
    }
    Append(label, std::string_view(StarRow.data(), stars), LineKind::Bar,
           static_cast<int32_t>(stars));
}

void PlainReportWriter::AddLines(std::span<const std::string_view> lines) {
    // No call a line.
    for (const std::string_view line : lines) {
        Append(line, {}, LineKind::Plain, 0);
    }
}

void PlainReportWriter::AddLineBlock(std::string_view block, std::span<const uint32_t> lengths) {
    // The buffer's own form already: one copy, then where each line stands. Short of room,
    // line by line, which makes it.
    if (block.size() >= FTextRoom - FUsed || lengths.size() > FLineRoom - FCount) {
        return ReportWriter::AddLineBlock(block, lengths);
    }
    if (!block.empty()) {
        std::memcpy(FText.get() + FUsed, block.data(), block.size());
    }
    size_t at = FUsed;
    for (const uint32_t length : lengths) {
        FLines[FCount++] = {static_cast<uint32_t>(at), length, LineKind::Plain, 0};
        at += length + 1;
    }
    FUsed += block.size();
}

void PlainReportWriter::Clear() {
    FUsed = 0;
    FCount = 0;
}

void PlainReportWriter::AppendPlainText(std::string& out, std::string_view eol) const {
    if (eol == "\n") {
        // The buffer is the text already, but for the carriage returns inside the lines.
        const size_t from = out.size();
        if (FUsed != 0) {
            out.append(FText.get(), FUsed);
        }
        char* const end = out.data() + out.size();
        for (char* p = out.data() + from;
             (p = static_cast<char*>(std::memchr(p, '\r', static_cast<size_t>(end - p))));) {
            *p++ = '\n';
        }
        return;
    }
    // The carriage returns are found in one pass over all the texts; the lines stand in the
    // buffer in their order, so the next one found belongs to the current line or a later one.
    const char* const end = FText.get() + FUsed;
    const auto nextReturn = [end](const char* from) {
        const void* cr =
            from == end ? nullptr : std::memchr(from, '\r', static_cast<size_t>(end - from));
        return cr ? static_cast<const char*>(cr) : end;
    };
    const char* cr = nextReturn(FText.get());
    for (size_t i = 0; i < FCount; ++i) {
        const char* text = FText.get() + FLines[i].Offset;
        const char* const stop = text + FLines[i].Length;
        while (cr < stop) {
            out.append(text, cr);
            out.append(eol);
            text = cr + 1;
            cr = nextReturn(text);
        }
        out.append(text, stop);
        out.append(eol);
    }
}

std::string PlainReportWriter::PlainText(std::string_view eol) const {
    std::string out;
    out.reserve(FUsed + FCount * (eol.size() + 1));
    AppendPlainText(out, eol);
    return out;
}

} // namespace vorselin
