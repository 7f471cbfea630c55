// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/PdfMakerRun.h"
#include "cli/ProgramMain.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <unistd.h>

// These come from the build.
#ifndef VORSELIN_PDF_HELPER
#error "VORSELIN_PDF_HELPER (the name of the program that writes PDFs) is not defined"
#endif
#ifndef VORSELIN_PDF_HELPER_DIR
#error "VORSELIN_PDF_HELPER_DIR (its folder, relative to this program's) is not defined"
#endif
#ifndef VORSELIN_PDF_PACKAGE
#error "VORSELIN_PDF_PACKAGE (the package that installs it) is not defined"
#endif

namespace {

// The program that writes PDFs: in the package's folder for such helpers once installed, beside
// this one in a build.
std::string PdfHelper() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
    dir.erase(dir.find_last_of('/') == std::string::npos ? 0 : dir.find_last_of('/'));
    const std::string built = dir + "/" VORSELIN_PDF_HELPER;
    // Without "bin/.." in it: a message may name it.
    std::string_view relative = VORSELIN_PDF_HELPER_DIR;
    std::string base = dir;
    while (relative.starts_with("../") && base.find('/') != std::string::npos) {
        base.erase(base.find_last_of('/'));
        relative.remove_prefix(3);
    }
    const std::string installed = base + "/" + std::string(relative) + "/" VORSELIN_PDF_HELPER;
    return ::access(installed.c_str(), X_OK) != 0 && ::access(built.c_str(), X_OK) == 0 ? built
                                                                                        : installed;
}

} // namespace

// QtCore only: the libraries of a PDF (QtGui and what it loads) cost more than a report, so a
// PDF is written by a program of its own, run with the same arguments, descriptors and
// environment.
int main(int argc, char* argv[]) {
    if (vorselin::cli::AsksForPdf(argc, argv)) {
        std::setlocale(LC_ALL, "");
        return vorselin::cli::RunPdfMaker(PdfHelper(), argv, VORSELIN_PDF_PACKAGE);
    }
    return vorselin::cli::ProgramMain(argc, argv, nullptr);
}
