// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/DateParse.h"
#include "report/FileFormats.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorselin::cli {

// A date operand of "-" means: read one date a line from standard input, at that place.
inline constexpr std::string_view StdinOperand = "-";

struct CliOptions {
    std::vector<std::string> Dates; // as typed, in order; may contain StdinOperand
    std::optional<CalendarDate> Today;
    FileFormat Format = FileFormat::Text;
    std::optional<std::string> OutputPath;
    bool Numbers = false;
    std::optional<unsigned> Jobs; // threads for --numbers; unset: one a usable CPU
    bool Square = false;          // the calculation and the grid instead of reports
    bool Classical = false;       // --numbers and --square by the classical rules instead
    bool JsonErrors = false;      // a rejected text as an error object among the JSON Lines
    bool Help = false;
    bool Version = false;
};

// The most threads --jobs takes.
inline constexpr unsigned MostJobs = 1024;

struct CliParseResult {
    CliOptions Options;
    std::string Error; // Russian, without the program name; empty on success
};

// Options and dates of one command line (without the program name). Options may come in any
// order before "--"; after it every argument is a date. An option given again overrides the
// first, but for one that takes a single thing (-o: one file), which is refused.
CliParseResult ParseCliArguments(std::span<const std::string_view> args);

// "документ RTF вмещает один отчёт" (with --square, «один квадрат»): why the document of
// options takes one date.
std::string OneDateOnly(const CliOptions& options);

// --help, its list of options made from the same table as the parser.
std::string HelpText();

} // namespace vorselin::cli
