// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Report lines found by their text, so that a test still finds its line when a line is added
// above it.

#include "report/PlainReportWriter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace vorselin::test {

// The number of the first line from `from` on that starts with prefix; out.size() for none.
inline size_t FindLine(const PlainReportWriter& out, std::string_view prefix, size_t from = 0) {
    for (size_t i = from; i < out.size(); ++i) {
        if (out.Text(i).starts_with(prefix)) {
            return i;
        }
    }
    return out.size();
}

// The text of the first line that starts with prefix (its label); a failure and "" for none.
inline std::string_view LineStarting(const PlainReportWriter& out, std::string_view prefix) {
    const size_t i = FindLine(out, prefix);
    if (i == out.size()) {
        ADD_FAILURE() << "no line starts with «" << prefix << "»";
        return {};
    }
    return out.Text(i);
}

} // namespace vorselin::test
