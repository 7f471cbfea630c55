// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorselin::web {

// Turning UTF-8 into a browser's string costs more than making the report, and most of a
// report is text that other reports have too. So a text is handed to the page as pieces, each
// ending with a blank line, and a piece is numbered the first time it is seen: the page
// decodes a number's text once and afterwards joins strings it already has.
class ReportPieces {
  public:
    struct Piece {
        uint32_t Number;
        uint32_t Offset; // in the text
        uint32_t Length;
    };

    // Splits text into pieces, each ending with a blank line, and numbers them; lineEnds are
    // the offsets after its lines' line feeds, and where they miss a line end the pieces are
    // only longer. The pieces, end to end, are the text.
    const std::vector<Piece>& Split(std::string_view text, std::span<const uint32_t> lineEnds);

    // Changes whenever the numbering starts again (to keep the memory bounded), so that the
    // page forgets the strings it has.
    uint32_t Generation() const { return FGeneration; }

    static constexpr size_t MostBytes = size_t{16} << 20;

  private:
    struct Hash {
        size_t operator()(std::string_view text) const;
    };
    struct Equal {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    uint32_t Number(std::string_view piece);

    std::unordered_map<std::string_view, uint32_t, Hash, Equal> FNumbers;
    std::deque<std::string> FTexts; // where the keys point; a deque never moves them
    size_t FBytes = 0;
    uint32_t FGeneration = 0;
    std::vector<Piece> FPieces;
};

} // namespace vorselin::web
