// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "cli/Cli.h"

namespace vorselin::cli {

// main() of the command line: the standard descriptors made safe, the user's locale, today's
// date, then RunCli. pdf: where a PDF is made, none in a program without QtGui.
int ProgramMain(int argc, char* argv[], PdfMaker* pdf);

// Whether the arguments ask for a PDF to be written (not help, not an error).
bool AsksForPdf(int argc, char* argv[]);

} // namespace vorselin::cli
