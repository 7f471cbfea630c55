// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The batch's short way against the dialog's parse: whatever ParsePlainDate answers for a text,
// ParseBirthDateText accepts the same date; and for a text of the plain form DD.MM.YYYY (here
// also made from the input's first bytes) the two agree on whether it is a date at all.
#include "FuzzCheck.h"

#include "report/DateParse.h"
#include "report/PlainDate.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace vorselin;

void Compare(std::string_view text, bool plainForm) {
    const std::optional<BirthDate> plain = ParsePlainDate(text);
    const DateParseResult full = ParseBirthDateText(text);
    if (plain) {
        FUZZ_CHECK(full.Accepted);
        FUZZ_CHECK(*plain == full.Date());
    } else if (plainForm) {
        FUZZ_CHECK(!full.Accepted);
    }
}

bool IsPlainForm(std::string_view t) {
    if (t.size() != 10) {
        return false;
    }
    for (size_t i = 0; i < t.size(); ++i) {
        const bool dot = i == 2 || i == 5;
        if (dot ? t[i] != '.' : (t[i] < '0' || t[i] > '9')) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Compare(text, IsPlainForm(text));

    // Eight digits from the first bytes, in the plain form: the fuzzer reaches every day,
    // month and year of it, not only the few texts that happen to have its shape.
    if (size >= 8) {
        std::string plain = "00.00.0000";
        const size_t at[8] = {0, 1, 3, 4, 6, 7, 8, 9};
        for (size_t i = 0; i < 8; ++i) {
            plain[at[i]] = static_cast<char>('0' + data[i] % 10);
        }
        Compare(plain, true);
    }
    return 0;
}
