// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <string>
#include <string_view>

namespace vorselin::cli {

// POSIX: runs the program that writes PDFs (helper) with this run's arguments, descriptors and
// environment, and returns its exit status. Its own messages pass as they come; a crash, a
// library that does not load, or a library's own words become one line «PDF не записан: …» and
// status 1. A signal that ended it from outside (Ctrl+C, a closed pipe) ends this program too.
int RunPdfMaker(const std::string& helper, char* argv[], std::string_view package);

// What a library or the loader wrote (foreign), in our words: why the PDF is not made, or empty
// where it says nothing we know.
std::string PdfLibraryWords(std::string_view foreign, bool memoryLimited);

// POSIX: the line that tells why the PDF program ended as status says, given what it wrote that was
// not its own message; empty where it ended of its own accord. For the tests.
std::string PdfMakerEnd(int status, std::string_view foreign, bool memoryLimited);
// POSIX: whether the address space or the data of this process is limited (ulimit -v, -d).
bool PdfMemoryLimited();

} // namespace vorselin::cli
