// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// JSON Lines of the command line's --format json: one object a date, each ended by a line
// feed. The shapes are described by the schemas in docs/json; the texts in them are the bytes
// the other formats print, so a reader gets exactly what the text output says.

#include "report/BirthDate.h"

#include <string>
#include <string_view>

namespace vorselin {

class PlainReportWriter;

// text as a JSON string, quotes included: ", \ and the control characters escaped, the rest
// (UTF-8) as it is.
void AppendJsonString(std::string& out, std::string_view text);

// {"Date":"29.12.1975","FirstNumber":36,...}: the columns of --numbers (with classical,
// --classical --numbers) under the CSV's names, the numbers as numbers.
void AppendNumbersJson(std::string& out, const BirthDate& date, bool classical);

// The same columns and "text": the square as --square (--classical --square) prints it.
void AppendSquareJson(std::string& out, const BirthDate& date, bool classical);

// {"date":"29.12.1975","text":...,"lines":[...],"FirstNumber":36,...}: the report as
// --format text prints it, its lines ({"kind":"heading"|"bar"|"line","text":...}, a bar with
// its "stars"), each line's text followed by a line feed giving "text", and the columns of
// --numbers but its date.
void AppendReportJson(std::string& out, const BirthDate& date, const PlainReportWriter& report);

} // namespace vorselin
