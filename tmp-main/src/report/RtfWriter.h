// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/RichDocument.h"

#include <string>

namespace vorselin {

// A complete RTF document (code page 1251, every non-ASCII character escaped).
std::string WriteRtf(const RichDocument& document);

} // namespace vorselin
