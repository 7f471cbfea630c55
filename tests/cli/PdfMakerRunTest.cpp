// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/PdfMakerRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include <sys/wait.h>

namespace {

using vorselin::cli::PdfMakerEnd;

struct EndCase {
    const char* Name;
    int Status; // as waitpid gives it
    const char* Foreign;
    bool MemoryLimited;
    std::string Said; // "" where the helper's own lines or its success are all there is
};

int Exited(int code) {
    return code << 8;
}

class PdfMakerEnds : public testing::TestWithParam<EndCase> {};

// What a helper that could not do its work leaves is one line of ours, never a library's
// English or a signal's number.
TEST_P(PdfMakerEnds, AreToldInOurWords) {
    const EndCase& c = GetParam();
    EXPECT_EQ(PdfMakerEnd(c.Status, c.Foreign, c.MemoryLimited), c.Said);
}

const std::string NoMemory = std::string("не хватает памяти: ") + std::strerror(ENOMEM);

INSTANTIATE_TEST_SUITE_P(
    Ends, PdfMakerEnds,
    testing::Values(
        EndCase{"Done", Exited(0), "", false, ""},
        EndCase{"DoneDespiteNoise", Exited(0), "Fontconfig warning: no fonts\n", false, ""},
        EndCase{"CrashAtAMemoryLimit", SIGSEGV, "", true,
                NoMemory + "; программа PDF завершилась аварийно (" + ::strsignal(SIGSEGV) + ")"},
        EndCase{"Crash", SIGABRT, "", false,
                std::string("программа PDF завершилась аварийно (") + ::strsignal(SIGABRT) + ")"},
        EndCase{"LoaderWithoutMemory", Exited(127),
                "/usr/bin/vorselin-report: error while loading shared libraries: libXdmcp.so.6: "
                "failed to map segment from shared object\n",
                true, "не хватает памяти: библиотека libXdmcp.so.6 не загрузилась"},
        EndCase{"LoaderWithoutLibrary", Exited(127),
                "x: error while loading shared libraries: libQt6Gui.so.6: cannot open shared "
                "object file: No such file or directory\n",
                false, "нет библиотеки libQt6Gui.so.6"},
        EndCase{"LibraryOutOfMemory", Exited(1), "\nlibgomp: Out of memory allocating 8 bytes\n",
                true, NoMemory},
        EndCase{"PlatformPlugin", Exited(1),
                "This application failed to start because no Qt platform plugin could be "
                "initialized. Reinstalling the application may fix this problem.",
                true, "не хватает памяти: модуль Qt «offscreen» не загрузился"}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

} // namespace
