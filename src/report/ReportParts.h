// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Reports as parts each written once. Turning UTF-8 into a browser's or Python's string costs
// more than making the report, and most of a report is text that other reports have too. A
// part is known by exactly what decides its text: its row of the plan, the values its writer
// reads and, for a part with today's dates in it, the plans it was written from (today and the
// way dates are written). A part is numbered the first time it is seen and its text kept, so
// that a caller turns a number's text into its own string once and afterwards joins strings it
// has. The page, the npm package and the Python module all keep their parts here.

#include "report/BirthDate.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorselin {

class ReportParts {
  public:
    struct Part {
        uint32_t Number;
        bool Fresh; // numbered by this report: its text is new to the caller
    };

    // The numbering starts again before the texts kept pass mostBytes (no report comes near
    // a sixteenth of it).
    static constexpr size_t MostBytes = size_t{16} << 20;
    explicit ReportParts(size_t mostBytes = MostBytes) : FMostBytes(mostBytes) {}

    // The plans of today with the dates written the writing-th way (a number the caller gives
    // each way it writes dates); format writes them when this pair is new. The plans of the
    // last few pairs are kept, so that callers alternating between todays or locales keep
    // their parts too.
    const PlanDays& Days(CalendarDate today, uint32_t writing, const DateFormatter& format);

    // The parts of birth's report on the plans of the last Days (called first), end to end its
    // text; a part
    // with no text (the next lives from 2000 on) is left out. Valid until the next call. The
    // numbering may start again before it (see Generation).
    std::span<const Part> Report(const BirthDate& birth);

    // A part's text, UTF-8, each line ended by a line feed.
    std::string_view Text(uint32_t number) const {
        const Numbered& n = FNumbered[number];
        return {FTexts.data() + n.TextOffset, n.TextLength};
    }
    // The texts of the last report's fresh parts, end to end in their order.
    std::string_view FreshText() const { return std::string_view(FTexts).substr(FFreshFrom); }

    // Changes whenever the numbering starts again (to keep the memory bounded): a caller then
    // forgets the strings it keeps by number.
    uint32_t Generation() const { return FGeneration; }

    static constexpr size_t MostDays = 8; // plans kept

  private:
    static constexpr uint32_t Empty = UINT32_MAX;
    struct Slot {
        uint64_t Hash;
        uint32_t Number; // Empty: no part
    };
    struct Numbered {
        uint32_t KeyOffset; // in FKeys
        uint32_t KeyLength;
        uint32_t TextOffset; // in FTexts
        uint32_t TextLength;
    };
    struct KeptDays {
        CalendarDate Today;
        uint32_t Writing;
        uint32_t Serial; // never the same for two plans, so that their parts' keys differ
        uint64_t LastUse;
        std::unique_ptr<PlanDays> Days;
    };

    uint32_t Find(std::span<const std::byte> key, uint64_t hash) const;
    uint32_t Add(std::span<const std::byte> key, uint64_t hash);
    void StartAgain();
    void Grow();

    size_t FMostBytes;
    std::vector<KeptDays> FDays;
    KeptDays* FCurrent = nullptr;
    uint64_t FUses = 0;
    uint32_t FSerials = 0;

    std::vector<Slot> FSlots; // open addressing; a power of two, at most half full
    std::vector<Numbered> FNumbered;
    std::string FKeys;  // every numbered part's key, end to end
    std::string FTexts; // every numbered part's text, end to end
    size_t FFreshFrom = 0;
    uint32_t FGeneration = 0;
    std::vector<Part> FParts;
    std::string FKey; // of the part looked for
    PlainReportWriter FWriter;
};

} // namespace vorselin
