// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/PdfMakerRun.h"

#include "cli/Cli.h"

#include <cerrno>

namespace vorselin::cli {

namespace {

// What the dynamic loader said, in our words: "error while loading shared libraries: NAME:
// REASON".
std::string LoaderFailure(std::string_view foreign, bool memoryLimited) {
    constexpr std::string_view Marker = "error while loading shared libraries: ";
    const size_t at = foreign.find(Marker);
    if (at == std::string_view::npos) {
        return {};
    }
    std::string_view rest = foreign.substr(at + Marker.size());
    rest = rest.substr(0, rest.find('\n'));
    const size_t colon = rest.find(": ");
    const std::string_view library = rest.substr(0, colon);
    const std::string_view reason = colon == std::string_view::npos ? "" : rest.substr(colon + 2);
    const std::string name(library);
    if (reason.find("failed to map segment") != std::string_view::npos ||
        reason.find("Cannot allocate memory") != std::string_view::npos ||
        (memoryLimited && reason.find("No such file") == std::string_view::npos)) {
        return "не хватает памяти: библиотека " + name + " не загрузилась";
    }
    if (reason.find("No such file") != std::string_view::npos) {
        return "нет библиотеки " + name;
    }
    return "библиотека " + name + " не загрузилась";
}

} // namespace

std::string PdfLibraryWords(std::string_view foreign, bool memoryLimited) {
    if (std::string loader = LoaderFailure(foreign, memoryLimited); !loader.empty()) {
        return loader;
    }
    if (foreign.find("ut of memory") != std::string_view::npos) {
        return "не хватает памяти: " + ErrorText(ENOMEM);
    }
    if (foreign.find("platform plugin") != std::string_view::npos) {
        // It does not load for want of memory, or of the file itself.
        return memoryLimited ? "не хватает памяти: модуль Qt «offscreen» не загрузился"
                             : "модуль Qt «offscreen» не загрузился: не хватает памяти или он "
                               "не установлен";
    }
    return {};
}

} // namespace vorselin::cli
