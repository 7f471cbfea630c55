// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/ProgramMain.h"

#include "cli/CliOptions.h"
#include "platform/FileSave.h"
#include "platform/LocaleDate.h"
#include "platform/LocaleText.h"
#include "platform/StandardStreams.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

// The messages for a lack of memory or threads, made before anything runs short: under that
// lack making them could fail too.
std::string GNoMemory;
std::string GNoThread;

constexpr std::string_view NoThread = "не удалось запустить поток";

std::string LimitMessage(std::string_view what, int error) {
    return vorselin::platform::ToLocaleCharset(std::string(vorselin::cli::ProgramName) + ": " +
                                               std::string(what) + ": " +
                                               vorselin::cli::ErrorText(error) + "\n");
}

// An exception no thread catches: out of memory or of threads ends the run with one message
// and the status of a failed write, not an abort; anything else ends as it would.
std::terminate_handler GOldTerminate = nullptr;

[[noreturn]] void OnTerminate() {
    const std::string* text = nullptr;
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            text = &GNoMemory;
        } catch (const std::system_error&) {
            text = &GNoThread;
        } catch (...) {
        }
    }
    if (text == nullptr) {
        (GOldTerminate != nullptr ? GOldTerminate : std::abort)();
        std::abort();
    }
    vorselin::platform::RemoveSaveLeftovers();
    (void)!::write(2, text->data(), text->size());
    ::_exit(vorselin::cli::ExitWriteFailed);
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
           LaidOutByQt(parsed.Options.Format);
}

// Only QtCore is used, and no application object: the program needs no display.
int ProgramMain(int argc, char* argv[], PdfMaker* pdf) {
    bool opened = true;
    const unsigned closed = platform::OpenClosedStandardDescriptors(opened);
    if (!opened) {
        ::_exit(ExitWriteFailed);
    }
    platform::FailWritesOverTheSizeLimit();
    // The system's part of a message (strerror) in the user's language; numbers stay C.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    GNoMemory = LimitMessage("не хватает памяти", ENOMEM);
    GNoThread = LimitMessage(NoThread, EAGAIN);
    GOldTerminate = std::set_terminate(OnTerminate);

    const std::vector<std::string> given = platform::ProgramArguments(argc, argv);
    const std::vector<std::string_view> args(given.begin(), given.end());
    CliEnvironment env;
    env.InFd = (closed & 1u) != 0 ? -1 : 0;
    env.ClosedAtStart = closed;
    env.Today = platform::LocalToday();
    env.FormatDate = platform::ShortDateFormatter();
    env.Pdf = pdf;
    try {
        return RunCli(args, env);
    } catch (const std::bad_alloc&) {
        // What was begun is cancelled on the way here.
        (void)!::write(2, GNoMemory.data(), GNoMemory.size());
    } catch (const std::system_error& e) {
        const std::string text = LimitMessage(NoThread, e.code().value());
        (void)!::write(2, text.data(), text.size());
    }
    return ExitWriteFailed;
}

} // namespace vorselin::cli
