// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "web/ReportPieces.h"

#include <cstring>

namespace vorselin::web {

namespace {

uint64_t Word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

} // namespace

// A report's pieces differ in many places at once, so a hash of the length and of a few
// words spread over the piece tells them apart; the comparison of a match reads the rest.
// Hashing every byte would cost more than making the report.
size_t ReportPieces::Hash::operator()(std::string_view text) const {
    uint64_t h = 0x9E3779B97F4A7C15u ^ text.size();
    if (text.size() >= 8) {
        constexpr size_t Samples = 16;
        const size_t step = (text.size() - 8) / Samples + 1;
        for (size_t i = 0; i + 8 <= text.size(); i += step) {
            h = (h ^ Word(text.data() + i)) * 0x100000001B3u;
            h ^= h >> 29;
        }
        h = (h ^ Word(text.data() + text.size() - 8)) * 0x100000001B3u;
    } else {
        for (const char c : text) {
            h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
        }
    }
    return static_cast<size_t>(h ^ (h >> 32));
}

// Eight bytes a step: the byte-at-a-time compare of WebAssembly's C library is slow.
bool ReportPieces::Equal::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) {
        return false;
    }
    size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        if (Word(a.data() + i) != Word(b.data() + i)) {
            return false;
        }
    }
    return std::memcmp(a.data() + i, b.data() + i, a.size() - i) == 0;
}

uint32_t ReportPieces::Number(std::string_view piece) {
    if (const auto found = FNumbers.find(piece); found != FNumbers.end()) {
        return found->second;
    }
    if (FBytes + piece.size() > MostBytes) {
        FNumbers.clear();
        FTexts.clear();
        FBytes = 0;
        ++FGeneration;
    }
    const uint32_t number = static_cast<uint32_t>(FTexts.size());
    FBytes += piece.size();
    FNumbers.emplace(FTexts.emplace_back(piece), number);
    return number;
}

const std::vector<ReportPieces::Piece>& ReportPieces::Split(std::string_view text,
                                                            std::span<const uint32_t> lineEnds) {
    const uint32_t generation = FGeneration;
    FPieces.clear();
    uint32_t start = 0;
    uint32_t lineStart = 0;
    for (const uint32_t end : lineEnds) {
        // A blank line (its line feed alone) ends a piece.
        if (end == lineStart + 1 || end == text.size()) {
            const std::string_view piece = text.substr(start, end - start);
            FPieces.push_back({Number(piece), start, static_cast<uint32_t>(piece.size())});
            start = end;
        }
        lineStart = end;
    }
    if (start < text.size()) {
        const std::string_view piece = text.substr(start);
        FPieces.push_back({Number(piece), start, static_cast<uint32_t>(piece.size())});
    }
    if (FGeneration != generation && text.size() < MostBytes) {
        // Numbers given out before the new start mean nothing now: number this text afresh.
        return Split(text, lineEnds);
    }
    return FPieces;
}

} // namespace vorselin::web
