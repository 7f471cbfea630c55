// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// JSON Lines of the command line's --format json: one object a date, each ended by a line
// feed. The shapes are described by the schemas in docs/json; the texts in them are the bytes
// the other formats print, so a reader gets exactly what the text output says. Every key is
// spelled one way in every kind of object: the CSV's columns under the CSV's names ("Date",
// "FirstNumber"), the members the objects add in lower camel case ("input", "text").

#include "report/BirthDate.h"
#include "report/ReportStyle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorselin {

struct ReportModel;

// Where an object came from: "input", the text as given (none: not kept, a line too long),
// and "line", its line of a stream counted from 1 (0: a command-line operand, no "line").
struct JsonSource {
    std::optional<std::string_view> Input;
    uint64_t Line = 0;
};

// text as a JSON string, quotes included: ", \ and the control characters escaped, the rest
// as it is, but for bytes that are no UTF-8, each written as U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

// A line kind as a report's "lines" name it: "line", "heading" or "bar".
std::string_view JsonLineKind(LineKind kind);

// {"input":...,"line":3,"Date":"29.12.1975","FirstNumber":36,...}: the columns of --numbers
// (with classical, --classical --numbers) under the CSV's names, the numbers as numbers; the
// source's members first where one is given.
void AppendNumbersJson(std::string& out, const BirthDate& date, bool classical,
                       const JsonSource* source = nullptr);

// The same and "text": the square as --square (--classical --square) prints it.
void AppendSquareJson(std::string& out, const BirthDate& date, bool classical,
                      const JsonSource* source = nullptr);

// The source's members, "Date", "text": the report as --format text prints it; "lines": its
// lines ({"kind":"heading"|"bar"|"line","text":...,"section":...,"part":...}, a bar with its
// "stars"), each line's text followed by a line feed giving "text", each naming the part it
// belongs to; "parts": the parts in order ({"section","part","values":{name: number}}, the
// values that chose the part's text); and the columns of --numbers but its date.
void AppendReportJson(std::string& out, const BirthDate& date, const ReportModel& report,
                      const JsonSource* source = nullptr);

// {"input":...,"line":3,"error":"..."}: a text that is no date, told in the stream.
void AppendErrorJson(std::string& out, const JsonSource& source, std::string_view message);

} // namespace vorselin
