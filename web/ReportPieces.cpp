// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "web/ReportPieces.h"

#include <algorithm>
#include <cstring>

namespace vorselin::web {

namespace {

// Gives each distinct key a number through an open-addressed hash table and lists the pieces of
// one text by those numbers. Start has to come before the first Add, since it makes the table. For
// each Add, Find leaves the key's hash in FHash, and on a miss Added uses that hash to file the
// key and measure the text just appended to FNew. The numbering outlives one text, while the piece
// list and the new text do not.
constexpr uint32_t Empty = UINT32_MAX;

// A key is a few 32-bit values: each times a constant of its own, the products added up (no
// product waits for another), then mixed.
uint64_t HashOf(uint32_t kind, std::span<const std::byte> key) {
    constexpr uint64_t Odd[] = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u,
                                0xD6E8FEB86659FD93u, 0xFF51AFD7ED558CCDu, 0xC4CEB9FE1A85EC53u,
                                0x94D049BB133111EBu, 0xBF58476D1CE4E5B9u};
    uint64_t h = (uint64_t{kind} << 32 | key.size()) * 0x2545F4914F6CDD1Du;
    const size_t words = key.size() / 4;
    for (size_t i = 0; i < words; ++i) {
        uint32_t w;
        std::memcpy(&w, key.data() + 4 * i, sizeof w);
        h += (w + uint64_t{i} * 0x100000001u) * Odd[i % 8];
    }
    // Bytes beyond the last whole word: a key of 10 bytes gives two words, then bytes 8 and 9.
    for (size_t i = 4 * words; i < key.size(); ++i) {
        h = (h ^ std::to_integer<uint64_t>(key[i])) * Odd[i % 8];
    }
    // The table takes a slot from the low bits, so the high ones are folded down into them.
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93u;
    h ^= h >> 29;
    return h;
}

// Copies the bytes out because p need not be aligned for Word.
template <class Word> Word Load(const void* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Eight bytes at a time, the last eight overlapping the rest (the byte-at-a-time memcmp of
// WebAssembly's C library is slow). Keys are made of 32-bit values.
bool SameBytes(const char* a, const std::byte* b, size_t n) {
    if (n < 8) {
        // For 4 to 7 bytes two loads overlap: with n = 6 they cover bytes 0-3 and 2-5.
        return n < 4 ? std::memcmp(a, b, n) == 0
                     : ((Load<uint32_t>(a) ^ Load<uint32_t>(b)) |
                        (Load<uint32_t>(a + n - 4) ^ Load<uint32_t>(b + n - 4))) == 0;
    }
    uint64_t diff = Load<uint64_t>(a + n - 8) ^ Load<uint64_t>(b + n - 8);
    for (size_t i = 0; i + 8 <= n; i += 8) {
        diff |= Load<uint64_t>(a + i) ^ Load<uint64_t>(b + i);
    }
    return diff == 0;
}

} // namespace

void ReportPieces::StartAgain() {
    std::fill(FSlots.begin(), FSlots.end(), Slot{0, Empty});
    FNumbered.clear();
    FKeys.clear();
    FBytes = 0;
    // Numbers begin at 0 again, so an old number may now mean another text.
    ++FGeneration;
}

void ReportPieces::Grow() {
    std::vector<Slot> slots(std::max<size_t>(FSlots.size() * 2, 1024), Slot{0, Empty});
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : FSlots) {
        if (slot.Number != Empty) {
            // The stored hash places the slot again without reading its key, and numbers stay as
            // they were.
            size_t i = slot.Hash & mask;
            while (slots[i].Number != Empty) {
                i = (i + 1) & mask;
            }
            slots[i] = slot;
        }
    }
    FSlots = std::move(slots);
}

void ReportPieces::Start() {
    FPieces.clear();
    FNew.clear();
    FNewUnits = 0;
    if (FSlots.empty()) {
        Grow();
    }
    // With MostBytes at 16 MiB this is true above 15 MiB. It is tested only here, as pieces
    // already listed must keep their numbers.
    if (FBytes + MostBytes / 16 > MostBytes) {
        StartAgain();
    }
}

size_t ReportPieces::Find(uint32_t kind, std::span<const std::byte> key) {
    FHash = HashOf(kind, key);
    const size_t mask = FSlots.size() - 1;
    // Ends at a free slot, which a table at most half full must have.
    for (size_t i = FHash & mask; FSlots[i].Number != Empty; i = (i + 1) & mask) {
        const Slot& slot = FSlots[i];
        if (slot.Hash == FHash) {
            const Key& known = FNumbered[slot.Number];
            if (known.Kind == kind && known.Length == key.size() &&
                SameBytes(FKeys.data() + known.Offset, key.data(), key.size())) {
                return slot.Number;
            }
        }
    }
    return NoNumber;
}

void ReportPieces::Added(uint32_t kind, std::span<const std::byte> key, size_t from) {
    // With 1024 slots the 513th key makes the table grow. This comes before mask is taken, as the
    // size changes.
    if ((FNumbered.size() + 1) * 2 > FSlots.size()) {
        Grow();
    }
    const auto number = static_cast<uint32_t>(FNumbered.size());
    const size_t length = FNew.size() - from;
    FNumbered.push_back({kind, static_cast<uint32_t>(FKeys.size()),
                         static_cast<uint32_t>(key.size()), static_cast<uint32_t>(length)});
    FKeys.append(reinterpret_cast<const char*>(key.data()), key.size());
    const size_t mask = FSlots.size() - 1;
    // FHash must still be this key's, so make may not call Add on the same object.
    size_t i = FHash & mask;
    while (FSlots[i].Number != Empty) {
        i = (i + 1) & mask;
    }
    FSlots[i] = {FHash, number};
    FBytes += length;
    // An empty text keeps its number too, so its key is found next time and make is not run again.
    if (length != 0) {
        // A code unit starts with every byte but a continuation one; four bytes are two units.
        size_t units = 0;
        for (size_t i = from; i < FNew.size(); ++i) {
            const auto byte = static_cast<unsigned char>(FNew[i]);
            units += ((byte & 0xC0) != 0x80 ? 1 : 0) + (byte >= 0xF0 ? 1 : 0);
        }
        FPieces.push_back({number, static_cast<uint32_t>(FNewUnits), static_cast<uint32_t>(units)});
        FNewUnits += units;
    }
}

} // namespace vorselin::web
