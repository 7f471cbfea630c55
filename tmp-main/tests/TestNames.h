// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Names of parameterised cases, so that a failure says which case it was: ctest shows the
// name a case is given (the build lists tests without the raw bytes of their parameters).

#include <cstddef>
#include <string>
#include <string_view>

namespace vorselin::test {

// The case's number and a text of it as a name can hold it: letters and digits of ASCII, runs
// of anything else as one "_" ("3_2024_03_15" for "2024-03-15 ").
inline std::string IndexedName(size_t index, std::string_view text) {
    std::string name = std::to_string(index) + "_";
    for (const char c : text) {
        const bool word =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (word) {
            name += c;
        } else if (name.back() != '_') {
            name += '_';
        }
    }
    if (name.back() == '_') {
        name.pop_back();
    }
    return name;
}

} // namespace vorselin::test
