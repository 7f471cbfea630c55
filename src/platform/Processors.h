// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

namespace vorselin::platform {

// The CPUs this process may run on (its affinity), at least 1.
unsigned AffinityCpuCount();

} // namespace vorselin::platform
