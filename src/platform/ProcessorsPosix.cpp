// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/Processors.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace vorselin::platform {

// Counts the CPUs in the calling thread's affinity mask, falling back on the hardware thread
// count.
unsigned AffinityCpuCount() {
    unsigned cpus = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    CPU_ZERO(&set);
    // Fails where the kernel's mask is larger than cpu_set_t; the count above then stands.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        cpus = static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    }
    return cpus;
}

} // namespace vorselin::platform
