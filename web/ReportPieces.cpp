// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "web/ReportPieces.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vorselin::web {

namespace {

uint64_t Word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Every byte counts, sixteen at a time as the product of two words, the products added up: no
// product waits for another, so that a piece's hash costs about what reading it does. A weak
// hash costs only a comparison more, which every match makes anyway.
uint64_t HashOf(std::string_view text) {
    const char* const p = text.data();
    const size_t n = text.size();
    constexpr uint64_t K0 = 0x243F6A8885A308D3u, K1 = 0x13198A2E03707344u;
    uint64_t a = n * 0x9E3779B97F4A7C15u;
    uint64_t b = 0;
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        a += (Word(p + i) ^ K0) * (Word(p + i + 8) ^ K1);
        b += (Word(p + i + 16) ^ K0) * (Word(p + i + 24) ^ K1);
    }
    for (; i + 16 <= n; i += 16) {
        a += (Word(p + i) ^ K0) * (Word(p + i + 8) ^ K1);
    }
    if (i < n) {
        // The last sixteen bytes (or fewer), some of them counted twice.
        uint64_t x = 0;
        uint64_t y = 0;
        if (n >= 16) {
            x = Word(p + n - 16);
            y = Word(p + n - 8);
        } else if (n >= 8) {
            x = Word(p);
            y = Word(p + n - 8);
        } else {
            std::memcpy(&x, p, n);
        }
        b += (x ^ K0) * (y ^ K1);
    }
    uint64_t h = a ^ (b * 0xC2B2AE3D27D4EB4Fu);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDu;
    h ^= h >> 33;
    return h;
}

// Without an early exit, so that the compiler compares many bytes an instruction (the
// byte-at-a-time memcmp of WebAssembly's C library is slow).
bool SameBytes(const char* a, const char* b, size_t n) {
    if (n < 8) {
        return std::memcmp(a, b, n) == 0;
    }
    uint64_t diff = Word(a + n - 8) ^ Word(b + n - 8);
    for (size_t i = 0; i + 8 <= n; i += 8) {
        diff |= Word(a + i) ^ Word(b + i);
    }
    return diff == 0;
}

} // namespace

void ReportPieces::StartAgain() {
    std::fill(FSlots.begin(), FSlots.end(), Slot{0, NoNumber});
    FStored.clear();
    FBytes.clear();
    FTailNumbers.clear();
    ++FGeneration;
}

void ReportPieces::Grow() {
    std::vector<Slot> slots(std::max<size_t>(FSlots.size() * 2, 1024), Slot{0, NoNumber});
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : FSlots) {
        if (slot.Number != NoNumber) {
            size_t i = slot.Hash & mask;
            while (slots[i].Number != NoNumber) {
                i = (i + 1) & mask;
            }
            slots[i] = slot;
        }
    }
    FSlots = std::move(slots);
}

uint32_t ReportPieces::NewNumber(std::string_view piece) {
    if (FBytes.size() + piece.size() > MostBytes) {
        StartAgain();
    }
    const auto number = static_cast<uint32_t>(FStored.size());
    FStored.push_back({static_cast<uint32_t>(FBytes.size()), static_cast<uint32_t>(piece.size())});
    FBytes.append(piece);
    return number;
}

uint32_t ReportPieces::Number(std::string_view piece) {
    if ((FStored.size() + 1) * 2 > FSlots.size()) {
        Grow();
    }
    const uint64_t hash = HashOf(piece);
    const size_t mask = FSlots.size() - 1;
    size_t i = hash & mask;
    for (; FSlots[i].Number != NoNumber; i = (i + 1) & mask) {
        const Slot& slot = FSlots[i];
        if (slot.Hash == hash) {
            const Stored& stored = FStored[slot.Number];
            if (stored.Length == piece.size() &&
                SameBytes(FBytes.data() + stored.Offset, piece.data(), piece.size())) {
                return slot.Number;
            }
        }
    }
    const uint32_t generation = FGeneration;
    const uint32_t number = NewNumber(piece);
    if (FGeneration != generation) {
        // The table was emptied: the piece goes where it now belongs.
        for (i = hash & mask; FSlots[i].Number != NoNumber; i = (i + 1) & mask) {
        }
    }
    FSlots[i] = {hash, number};
    return number;
}

void ReportPieces::Add(std::string_view piece, uint32_t key, bool byKey) {
    const uint32_t generation = FGeneration;
    const size_t stored = FStored.size();
    uint32_t number = 0;
    if (!byKey) {
        number = Number(piece);
    } else if (key < FTailNumbers.size() && FTailNumbers[key] != NoNumber) {
        number = FTailNumbers[key];
    } else {
        number = NewNumber(piece);
        if (key >= FTailNumbers.size()) {
            FTailNumbers.resize(size_t{key} + 1, NoNumber);
        }
        FTailNumbers[key] = number;
    }
    Piece out{number, 0, 0};
    if (FGeneration != generation || FStored.size() != stored) {
        out.Offset = static_cast<uint32_t>(FNew.size());
        out.Length = static_cast<uint32_t>(piece.size());
        const size_t from = FNew.size();
        FNew.append(piece);
        char* const end = FNew.data() + FNew.size();
        for (char* p = FNew.data() + from;
             (p = static_cast<char*>(std::memchr(p, '\r', static_cast<size_t>(end - p))));) {
            *p++ = '\n';
        }
    }
    FPieces.push_back(out);
}

bool ReportPieces::KnowsTail(uint32_t key) {
    if (FBytes.size() + MostBytes / 16 > MostBytes) {
        StartAgain();
    }
    return key < FTailNumbers.size() && FTailNumbers[key] != NoNumber;
}

const std::vector<ReportPieces::Piece>& ReportPieces::Split(std::string_view text,
                                                            std::span<const uint32_t> lineEnds,
                                                            size_t topLines, Tail tail,
                                                            bool tailLeftOut) {
    const uint32_t generation = FGeneration;
    FPieces.clear();
    FNew.clear();
    if (topLines > 0) {
        FTop.assign(topLines, '\n');
        Add(FTop, 0, false);
    }
    const size_t tailLines = tailLeftOut || tail.Lines > lineEnds.size() ? 0 : tail.Lines;
    const size_t body = lineEnds.size() - tailLines;
    uint32_t start = 0;
    uint32_t lineStart = 0;
    for (size_t i = 0; i < body; ++i) {
        const uint32_t end = lineEnds[i];
        // A blank line (its line feed alone) ends a piece.
        if (end == lineStart + 1 || i + 1 == body) {
            Add(text.substr(start, end - start), 0, false);
            start = end;
        }
        lineStart = end;
    }
    if (tailLines > 0) {
        Add(text.substr(start, lineEnds.back() - start), tail.Key, true);
        start = lineEnds.back();
    }
    if (start < text.size()) {
        Add(text.substr(start), 0, false);
    }
    if (tailLeftOut) {
        // Known, as KnowsTail made sure that nothing above forgets it for a text of its size.
        if (tail.Key >= FTailNumbers.size() || FTailNumbers[tail.Key] == NoNumber) {
            std::abort();
        }
        FPieces.push_back({FTailNumbers[tail.Key], 0, 0});
    }
    if (FGeneration != generation && text.size() + topLines < MostBytes) {
        // Numbers given out before the new start mean nothing now: number this text afresh.
        return Split(text, lineEnds, topLines, tail, tailLeftOut);
    }
    return FPieces;
}

} // namespace vorselin::web
