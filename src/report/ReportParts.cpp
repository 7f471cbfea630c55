// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/ReportParts.h"

#include "report/Report.h"

#include <algorithm>
#include <cstring>

namespace vorselin {

namespace {

// A key is a few 32-bit values: each times a constant of its own, the products added up (no
// product waits for another), then mixed.
uint64_t HashOf(std::span<const std::byte> key) {
    // An odd factor is invertible modulo 2^64, so no product loses bits of its word. A collision
    // costs only time, since Find compares the key bytes as well.
    constexpr uint64_t Odd[] = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u,
                                0xD6E8FEB86659FD93u, 0xFF51AFD7ED558CCDu, 0xC4CEB9FE1A85EC53u,
                                0x94D049BB133111EBu, 0xBF58476D1CE4E5B9u};
    uint64_t h = uint64_t{key.size()} * 0x2545F4914F6CDD1Du;
    const size_t words = key.size() / 4;
    for (size_t i = 0; i < words; ++i) {
        uint32_t w;
        std::memcpy(&w, key.data() + 4 * i, sizeof w);
        h += (w + uint64_t{i} * 0x100000001u) * Odd[i % 8];
    }
    // Bytes left over after the whole words: a 10-byte key has two words, then bytes 8 and 9 here.
    // A key made only of 32-bit values skips this loop.
    for (size_t i = 4 * words; i < key.size(); ++i) {
        h = (h ^ std::to_integer<uint64_t>(key[i])) * Odd[i % 8];
    }
    // Slots are picked by the low bits of the hash, so the high bits are folded down into them.
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93u;
    h ^= h >> 29;
    return h;
}

// Copies rather than casts the pointer, because a key may start at any offset in FKeys and need
// not be aligned for Word.
template <class Word> Word Load(const void* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Eight bytes at a time, the last eight overlapping the rest (the byte-at-a-time memcmp of
// WebAssembly's C library is slow). Keys are made of 32-bit values.
bool SameBytes(const char* a, const std::byte* b, size_t n) {
    // From 4 to 7 bytes, two 4-byte loads cover everything: for n = 6 they read bytes 0-3 and 2-5.
    if (n < 8) {
        return n < 4 ? std::memcmp(a, b, n) == 0
                     : ((Load<uint32_t>(a) ^ Load<uint32_t>(b)) |
                        (Load<uint32_t>(a + n - 4) ^ Load<uint32_t>(b + n - 4))) == 0;
    }
    // For n = 12 this reads bytes 4-11 and the loop reads 0-7. Reading bytes 4-7 twice does no
    // harm, and no load passes the end.
    uint64_t diff = Load<uint64_t>(a + n - 8) ^ Load<uint64_t>(b + n - 8);
    for (size_t i = 0; i + 8 <= n; i += 8) {
        diff |= Load<uint64_t>(a + i) ^ Load<uint64_t>(b + i);
    }
    return diff == 0;
}

void AppendBytes(std::string& key, std::span<const std::byte> bytes) {
    key.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

const PlanDays& ReportParts::Days(CalendarDate today, uint32_t writing,
                                  const DateFormatter& format) {
    // A counter of calls serves as the clock for LastUse, so the smallest LastUse marks the plans
    // unused for longest.
    ++FUses;
    if (FCurrent && FCurrent->Today == today && FCurrent->Writing == writing) {
        FCurrent->LastUse = FUses;
        return *FCurrent->Days;
    }
    auto kept = std::find_if(FDays.begin(), FDays.end(), [&](const KeptDays& k) {
        return k.Today == today && k.Writing == writing;
    });
    if (kept == FDays.end()) {
        auto days = std::make_unique<PlanDays>(today, format);
        FDays.reserve(MostDays); // FCurrent points into it
        // Once eight pairs are kept, a ninth takes the place of the least recently used one. That
        // destroys the old PlanDays, so a reference returned for it earlier ends there.
        if (FDays.size() < MostDays) {
            FDays.emplace_back();
            kept = FDays.end() - 1;
        } else {
            // The parts of the plans let go keep their numbers, under a serial nobody asks for.
            kept = std::min_element(
                FDays.begin(), FDays.end(),
                [](const KeptDays& a, const KeptDays& b) { return a.LastUse < b.LastUse; });
        }
        *kept = {today, writing, ++FSerials, 0, std::move(days)};
    }
    kept->LastUse = FUses;
    FCurrent = &*kept;
    return *kept->Days;
}

// The slot table keeps its size, so refilling it need not grow it again. The kept plans and
// FSerials stay as they are; only part numbers and their texts are dropped.
void ReportParts::StartAgain() {
    std::fill(FSlots.begin(), FSlots.end(), Slot{0, Empty});
    FNumbered.clear();
    FKeys.clear();
    FTexts.clear();
    ++FGeneration;
}

// Slots store the full hash, so parts move to the new table without their keys being read.
// Doubling from 1024 keeps the size a power of two, which the mask relies on.
void ReportParts::Grow() {
    std::vector<Slot> slots(std::max<size_t>(FSlots.size() * 2, 1024), Slot{0, Empty});
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : FSlots) {
        if (slot.Number != Empty) {
            size_t i = slot.Hash & mask;
            while (slots[i].Number != Empty) {
                i = (i + 1) & mask;
            }
            slots[i] = slot;
        }
    }
    FSlots = std::move(slots);
}

// Needs a table that isn't empty, which Report ensures. The probe ends because at least half the
// slots are Empty, and slots are never emptied singly, so a gap proves the key is absent.
uint32_t ReportParts::Find(std::span<const std::byte> key, uint64_t hash) const {
    const size_t mask = FSlots.size() - 1;
    for (size_t i = hash & mask; FSlots[i].Number != Empty; i = (i + 1) & mask) {
        const Slot& slot = FSlots[i];
        if (slot.Hash == hash) {
            const Numbered& known = FNumbered[slot.Number];
            if (known.KeyLength == key.size() &&
                SameBytes(FKeys.data() + known.KeyOffset, key.data(), key.size())) {
                return slot.Number;
            }
        }
    }
    return Empty;
}

// The new part's text is what FTexts has gained since its number was asked for.
uint32_t ReportParts::Add(std::span<const std::byte> key, uint64_t hash) {
    // With 1024 slots the 512th part still fits and the 513th doubles the table. Growing comes
    // before the probe below, since it moves the slots.
    if ((FNumbered.size() + 1) * 2 > FSlots.size()) {
        Grow();
    }
    const auto number = static_cast<uint32_t>(FNumbered.size());
    // The text offset is the present end of FTexts, so the caller must append the text after this
    // call and then fill in the length, 0 until then.
    FNumbered.push_back({static_cast<uint32_t>(FKeys.size()), static_cast<uint32_t>(key.size()),
                         static_cast<uint32_t>(FTexts.size()), 0});
    FKeys.append(reinterpret_cast<const char*>(key.data()), key.size());
    const size_t mask = FSlots.size() - 1;
    size_t i = hash & mask;
    while (FSlots[i].Number != Empty) {
        i = (i + 1) & mask;
    }
    FSlots[i] = {hash, number};
    return number;
}

std::span<const ReportParts::Part> ReportParts::Report(const BirthDate& birth) {
    FParts.clear();
    if (FSlots.empty()) {
        Grow();
    }
    // So that a report's numbers hold to its end.
    if (FTexts.size() + FMostBytes / 16 > FMostBytes) {
        // At the default 16 MiB this happens once the kept texts pass 15 MiB.
        StartAgain();
    }
    // Taken after a possible restart, which empties FTexts; an earlier value could lie past its
    // end.
    FFreshFrom = FTexts.size();
    const PlanDays& days = *FCurrent->Days;
    const uint32_t serial = FCurrent->Serial;
    const ReportChoices choices = ChooseReport(birth, days.Today());
    uint32_t row = 0;
    WalkPlan({birth, days, choices}, [&](const ReportPlanEntry& entry, const ReportInputs& in) {
        const std::span<const std::byte> values = entry.Key(choices);
        FKey.clear();
        // The row number leads the key, so two parts with equal values stay apart. A part with two
        // values has a 12-byte key, or 16 with the serial.
        AppendBytes(FKey, std::as_bytes(std::span(&row, 1)));
        ++row;
        AppendBytes(FKey, values);
        if (entry.TodayText) {
            AppendBytes(FKey, std::as_bytes(std::span(&serial, 1)));
        }
        const auto key = std::as_bytes(std::span(FKey.data(), FKey.size()));
        const uint64_t hash = HashOf(key);
        uint32_t number = Find(key, hash);
        bool fresh = false;
        if (number == Empty) {
            number = Add(key, hash);
            FWriter.Clear();
            entry.Write(FWriter, in);
            const size_t from = FTexts.size();
            FWriter.AppendPlainText(FTexts, "\n");
            FNumbered[number].TextLength = static_cast<uint32_t>(FTexts.size() - from);
            fresh = true;
        }
        // A part without text keeps its number, so later reports find it without running its
        // writer again. It adds no bytes to FTexts, so FreshText still matches the fresh parts
        // listed.
        if (FNumbered[number].TextLength != 0) {
            FParts.push_back({number, fresh});
        }
    });
    return FParts;
}

} // namespace vorselin
