// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// vorselin-report: the report of the desktop program for terminals and scripts. Arguments →
// ParseCliArguments → for each date ParseBirthDateText → WriteReport into a PlainReportWriter
// (or ComputeBirthNumbers for --numbers) → standard output or a saved file.

#include "report/BirthDate.h"
#include "report/DateText.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace vorselin {

class PlainReportWriter;

namespace cli {

inline constexpr std::string_view ProgramName = "vorselin-report";

// Exit statuses.
inline constexpr int ExitOk = 0;
inline constexpr int ExitWriteFailed = 1;
inline constexpr int ExitBadInput = 2;

// Makes the PDF of a report: QtGui, which the command line loads only to write one.
class PdfMaker {
  public:
    virtual ~PdfMaker() = default;
    // Before any date is read: false when no PDF can be made in this process.
    virtual bool Start(std::string& error) = 0;
    // Titled as the window titles the PDF of the report of birth.
    virtual std::string Pdf(const PlainReportWriter& report, const BirthDate& birth) = 0;
    // The page of the window's square of birth (the classical one where asked), as its
    // «Сохранить» writes it.
    virtual std::string SquarePdf(const BirthDate& birth, bool classical) = 0;
};

struct CliEnvironment {
    int InFd = 0;               // read for the date "-"; negative: closed, an error to read
    unsigned ClosedAtStart = 0; // standard descriptors (bit n: descriptor n) closed at start
    std::FILE* Out = stdout;    // reports, CSV, help
    std::FILE* Err = stderr;    // messages
    CalendarDate Today{};       // used without --today
    DateFormatter FormatDate;   // the dates inside the reports
    PdfMaker* Pdf = nullptr;    // for --format pdf
};

int RunCli(std::span<const std::string_view> args, const CliEnvironment& env);

// A message as a terminal can show it, after the program's name: every control character (C0,
// DEL, C1) and every byte that is no UTF-8 written as an escape, so that no echoed text acts on
// the terminal; then in the locale's character set.
void PutMessage(std::FILE* err, std::string_view text);

// The system's reason for an error number, in the user's language (UTF-8).
std::string ErrorText(int error);

} // namespace cli
} // namespace vorselin
