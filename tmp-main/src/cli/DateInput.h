// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/DateParse.h"
#include "report/PlainDate.h"

#include <optional>
#include <string_view>

namespace vorselin::cli {

// onDate(date) with the date of a text as the dialog reads it, or onReject() for a text that
// is no date. The plain DD.MM.YYYY of a batch is read the short way first. The date goes
// straight on, not through one optional for both ways: that one was built in memory field by
// field and read back whole, a stall on every line.
template <class OnDate, class OnReject>
inline void ReadDate(std::string_view text, OnDate&& onDate, OnReject&& onReject) {
    if (const std::optional<BirthDate> plain = ParsePlainDate(text)) {
        onDate(*plain);
        return;
    }
    const DateParseResult parsed = ParseBirthDateText(text);
    if (!parsed.Accepted) {
        onReject();
        return;
    }
    onDate(parsed.Date());
}

} // namespace vorselin::cli
