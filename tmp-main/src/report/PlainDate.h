// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// A second way to read a date, for speed only: the batches' lines are nearly all DD.MM.YYYY,
// and reading those eight digits directly is several times faster than the dialog's parse,
// which stays the rule (report/DateParse.h).

#include "report/BirthDate.h"

#include <optional>
#include <string_view>

namespace vorselin {

// The batch's short way: the plain form DD.MM.YYYY and nothing else, no blank, no other
// separator. Gives the date exactly when ParseBirthDateText accepts such a text, with the same
// numbers; for every other text it gives nothing, and ParseBirthDateText decides.
inline std::optional<BirthDate> ParsePlainDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') {
        return std::nullopt;
    }
    const auto digit = [text](size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(text[i])) - unsigned{'0'};
    };
    const unsigned d0 = digit(0), d1 = digit(1), d3 = digit(3), d4 = digit(4);
    const unsigned d6 = digit(6), d7 = digit(7), d8 = digit(8), d9 = digit(9);
    if (d0 > 9 || d1 > 9 || d3 > 9 || d4 > 9 || d6 > 9 || d7 > 9 || d8 > 9 || d9 > 9) {
        return std::nullopt;
    }
    const unsigned day = d0 * 10 + d1;
    const unsigned month = d3 * 10 + d4;
    const unsigned year = d6 * 1000 + d7 * 100 + d8 * 10 + d9;
    if (!IsAcceptedBirthDate(day, month, year)) {
        return std::nullopt;
    }
    return BirthDate{static_cast<uint16_t>(day), static_cast<uint16_t>(month),
                     static_cast<uint16_t>(year)};
}

} // namespace vorselin
