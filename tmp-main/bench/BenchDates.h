// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <cstdint>
#include <random>
#include <vector>

namespace benchdates {

// Birth dates as people have them (most before 2000, so most reports carry the next-life
// section), in an order the branch predictor cannot learn; the same in every benchmark, so that
// their figures compare.
inline const std::vector<vorselin::BirthDate>& Dates() {
    static const std::vector<vorselin::BirthDate> dates = [] {
        std::mt19937 random(1975);
        std::vector<vorselin::BirthDate> d(4096);
        for (vorselin::BirthDate& b : d) {
            b.Day = static_cast<uint16_t>(1 + random() % 31);
            b.Month = static_cast<uint16_t>(1 + random() % 12);
            b.Year = static_cast<uint16_t>(1890 + random() % 136);
        }
        return d;
    }();
    return dates;
}

} // namespace benchdates
