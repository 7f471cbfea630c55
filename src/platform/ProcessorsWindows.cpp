// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/Processors.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

namespace vorselin::platform {

unsigned AffinityCpuCount() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    // The mask covers one processor group, as the threads of a process do unless it asks.
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace vorselin::platform
