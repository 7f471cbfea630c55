// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/RichText.h"

namespace vorselin {

// Placeholder until the RTF writer lands.
RichDocument RichDocumentFromReport(const PlainReportWriter&, std::string_view, double) {
    return {};
}
std::string WriteRtf(const RichDocument&) { return {}; }

} // namespace vorselin
