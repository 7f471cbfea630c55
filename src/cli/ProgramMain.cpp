// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/ProgramMain.h"

#include "cli/CliOptions.h"
#include "platform/FileSave.h"
#include "platform/LocaleDate.h"

#include <cerrno>
#include <clocale>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A standard descriptor closed at start is opened on /dev/null before anything else is opened,
// so no file of ours becomes standard input or the place messages go. Returns the descriptors
// that were closed (bit n: descriptor n).
unsigned OpenClosedStandardDescriptors() {
    unsigned closed = 0;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        closed |= 1u << fd;
        // The lowest free descriptor: this one.
        if (::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) {
            ::_exit(vorselin::cli::ExitWriteFailed);
        }
    }
    return closed;
}

} // namespace

namespace vorselin::cli {

bool AsksForPdf(int argc, char* argv[]) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    const CliParseResult parsed = ParseCliArguments(args);
    return parsed.Error.empty() && !parsed.Options.Help && !parsed.Options.Version &&
           FormatInfo(parsed.Options.Format).Write == nullptr;
}

// Only QtCore is used, and no application object: the program needs no display.
int ProgramMain(int argc, char* argv[], PdfMaker* pdf) {
    const unsigned closed = OpenClosedStandardDescriptors();
    platform::FailWritesOverTheSizeLimit();
    // The system's part of a message (strerror) in the user's language; numbers stay C.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");

    std::vector<std::string_view> args;
    args.reserve(argc > 0 ? static_cast<size_t>(argc) : 0);
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    CliEnvironment env;
    env.InFd = (closed & 1u) != 0 ? -1 : 0;
    env.ClosedAtStart = closed;
    env.Today = platform::LocalToday();
    env.FormatDate = platform::ShortDateFormatter();
    env.Pdf = pdf;
    return RunCli(args, env);
}

} // namespace vorselin::cli
