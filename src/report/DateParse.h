// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <cstdint>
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

} // namespace vorselin
