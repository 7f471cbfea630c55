// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The CPUs a cgroup v2 quota leaves this process (a container's --cpus, systemd's CPUQuota=):
// the affinity mask does not show it, and threads beyond it only wait for their turn.

#include <string>
#include <string_view>

namespace vorselin::cli {

// The CPUs of one cpu.max ("QUOTA PERIOD", in microseconds), rounded up; 0 for no quota
// ("max ...") or a text that is none.
unsigned CpuMaxCpus(std::string_view cpuMax);

// The fewest CPUs that the cpu.max of this process's cgroup or of any cgroup above it gives;
// 0 where there is no quota or no cgroup v2. The files are the kernel's unless a test names
// others.
unsigned CgroupCpuLimit(const std::string& mountInfo = "/proc/self/mountinfo",
                        const std::string& selfCgroup = "/proc/self/cgroup");

} // namespace vorselin::cli
