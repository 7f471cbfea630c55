// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorselin {

// Numbers of the last parse; Day, Month and Year may hold partial values when the text is
// not accepted (conversion stops at the first group that is not a number).
struct DateParseResult {
    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;
    bool Accepted = false;

    BirthDate Date() const {
        return {static_cast<uint16_t>(Day), static_cast<uint16_t>(Month),
                static_cast<uint16_t>(Year)};
    }
};

// The loose birth-date syntax of the dialog: day, month and year in that order, separated by
// any of . , - / : ; with blanks and every other character ignored, a four-digit year from
// 1890 on. text is UTF-8 (any bytes are safe). Runs in time linear in the text and stops
// reading once the year has been read.
DateParseResult ParseBirthDateText(std::string_view text);

// The batch's short way: the plain form DD.MM.YYYY and nothing else, no blank, no other
// separator. Gives the date exactly when ParseBirthDateText accepts such a text, with the same
// numbers; for every other text it gives nothing, and ParseBirthDateText decides.
inline std::optional<BirthDate> ParsePlainDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') {
        return std::nullopt;
    }
    unsigned d[10];
    bool digits = true;
    for (size_t i = 0; i < 10; ++i) {
        d[i] = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        digits &= i == 2 || i == 5 || d[i] <= 9;
    }
    if (!digits) {
        return std::nullopt;
    }
    const unsigned day = d[0] * 10 + d[1];
    const unsigned month = d[3] * 10 + d[4];
    const unsigned year = d[6] * 1000 + d[7] * 100 + d[8] * 10 + d[9];
    if (day - 1 >= 31 || month - 1 >= 12 || year < 1890) {
        return std::nullopt;
    }
    return BirthDate{static_cast<uint16_t>(day), static_cast<uint16_t>(month),
                     static_cast<uint16_t>(year)};
}

} // namespace vorselin
