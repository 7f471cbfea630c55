// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorselin::web {

// Turning UTF-8 into a browser's string costs more than making the report, and most of a
// report is text that other reports have too. So a text is handed to the page as pieces, and a
// piece is numbered the first time it is seen: only then are its bytes handed out, and the page
// decodes a number's text once and afterwards joins strings it already has.
class ReportPieces {
  public:
    struct Piece {
        uint32_t Number;
        // Where the piece's text stands in NewText() when this text is the first to have it;
        // 0 and 0 for a piece seen before.
        uint32_t Offset;
        uint32_t Length;
    };

    // The last Lines lines, when they are the same text whenever Key is: found by the key
    // alone, without reading them.
    struct Tail {
        uint32_t Lines; // 0: no tail
        uint32_t Key;
    };

    // Whether the tail of this key has a number, so that a text may leave its lines out. Makes
    // room first for a text of up to a megabyte, so that the numbering does not start again
    // (forgetting the tail) while that text is split.
    bool KnowsTail(uint32_t key);

    // Splits a text into numbered pieces: first its topLines blank lines, then text, the lines
    // end to end, each followed by a line feed (a carriage return inside one is handed out as a
    // line feed); lineEnds are the offsets after its lines' line feeds. A piece ends with each
    // blank line, and the tail is a piece of its own: its lines end the text, or, when
    // KnowsTail(tail.Key) has just said so, they are left out and stand for themselves. The
    // pieces, end to end, are the text.
    const std::vector<Piece>& Split(std::string_view text, std::span<const uint32_t> lineEnds,
                                    size_t topLines = 0, Tail tail = {}, bool tailLeftOut = false);

    // The texts of the pieces new in the last Split, carriage returns made line feeds.
    std::string_view NewText() const { return FNew; }

    // A tail's key stands for other text from now on (another day's plans).
    void ForgetTails() { FTailNumbers.clear(); }

    // Changes whenever the numbering starts again (to keep the memory bounded), so that the
    // page forgets the strings it has.
    uint32_t Generation() const { return FGeneration; }

    static constexpr size_t MostBytes = size_t{16} << 20;

  private:
    struct Slot {
        uint64_t Hash;
        uint32_t Number; // NoNumber: empty
    };
    struct Stored {
        uint32_t Offset; // in FBytes
        uint32_t Length;
    };
    static constexpr uint32_t NoNumber = UINT32_MAX;

    void Add(std::string_view piece, uint32_t key, bool byKey);
    uint32_t Number(std::string_view piece);
    uint32_t NewNumber(std::string_view piece);
    void StartAgain();
    void Grow();

    std::vector<Slot> FSlots; // open addressing; a power of two, at most half full
    std::vector<Stored> FStored;
    std::string FBytes; // every numbered piece's text, end to end
    std::vector<uint32_t> FTailNumbers;
    uint32_t FGeneration = 0;
    std::vector<Piece> FPieces;
    std::string FNew;
    std::string FTop;
};

} // namespace vorselin::web
