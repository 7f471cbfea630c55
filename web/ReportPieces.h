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
// report is text that other reports have too. So a text is handed to the page as pieces, each
// known by a key (its kind and the values that decide its text): a key is numbered the first
// time it is seen, and only then is its text made and handed out; the page decodes a number's
// text once and afterwards joins strings it already has.
class ReportPieces {
  public:
    struct Piece {
        uint32_t Number;
        // Where the piece's text stands in NewText() when this text is the first to have it,
        // in UTF-16 code units (as the page's string of NewText() counts them); 0 and 0 for a
        // piece seen before.
        uint32_t Offset;
        uint32_t Length;
    };

    // Starts the pieces of a text of up to a megabyte, numbering afresh first when the
    // numbered texts have grown too long (so that the numbering holds for the whole text).
    void Start();
    // The piece whose text is the same whenever kind and key are; for a new key, make(text)
    // appends its text. An empty text is no piece.
    template <class Make> void Add(uint32_t kind, std::span<const std::byte> key, Make&& make) {
        const size_t number = Find(kind, key);
        if (number != NoNumber) {
            if (FNumbered[number].TextLength != 0) {
                FPieces.push_back({static_cast<uint32_t>(number), 0, 0});
            }
            return;
        }
        const size_t from = FNew.size();
        make(FNew);
        Added(kind, key, from);
    }

    // The pieces of the text since Start, end to end the text.
    const std::vector<Piece>& Pieces() const { return FPieces; }
    // The texts of the pieces new since Start.
    std::string_view NewText() const { return FNew; }

    // Changes whenever the numbering starts again (to keep the memory bounded), so that the
    // page forgets the strings it has.
    uint32_t Generation() const { return FGeneration; }

    static constexpr size_t MostBytes = size_t{16} << 20;

  private:
    static constexpr size_t NoNumber = SIZE_MAX;
    struct Slot {
        uint64_t Hash;
        uint32_t Number; // UINT32_MAX: empty
    };
    struct Key {
        uint32_t Kind;
        uint32_t Offset; // in FKeys
        uint32_t Length;
        uint32_t TextLength;
    };

    size_t Find(uint32_t kind, std::span<const std::byte> key);
    void Added(uint32_t kind, std::span<const std::byte> key, size_t from);
    void StartAgain();
    void Grow();

    std::vector<Slot> FSlots; // open addressing; a power of two, at most half full
    std::vector<Key> FNumbered;
    std::string FKeys;    // every numbered key's bytes, end to end
    size_t FBytes = 0;    // of the texts handed out since the numbering started
    uint64_t FHash = 0;   // of the key last looked for
    size_t FNewUnits = 0; // NewText's length in UTF-16 code units
    uint32_t FGeneration = 0;
    std::vector<Piece> FPieces;
    std::string FNew;
};

} // namespace vorselin::web
