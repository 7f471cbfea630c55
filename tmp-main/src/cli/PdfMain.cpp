// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/PdfMaker.h"
#include "cli/ProgramMain.h"

// vorselin-report with QtGui, for --format pdf: the command line runs it in its own place.
int main(int argc, char* argv[]) {
    vorselin::cli::OffscreenPdfMaker pdf;
    return vorselin::cli::ProgramMain(argc, argv, &pdf);
}
