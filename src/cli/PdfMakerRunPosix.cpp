// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/PdfMakerRun.h"

#include "cli/Cli.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vorselin::cli {

namespace {

volatile sig_atomic_t GChild = 0;

// The signals that a user sends to end a run: the helper gets them as this program would.
constexpr std::array<int, 4> Forwarded{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void Forward(int signal) {
    if (GChild > 0) {
        ::kill(static_cast<pid_t>(GChild), signal);
    }
}

} // namespace

bool PdfMemoryLimited() {
    rlimit limit{};
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
            return true;
        }
    }
    return false;
}

namespace {

bool IsCrash(int signal) {
    for (const int crash : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP}) {
        if (signal == crash) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string PdfMakerEnd(int status, std::string_view foreign, bool memoryLimited) {
    const std::string memory = ErrorText(ENOMEM);
    if (WIFSIGNALED(status) && IsCrash(WTERMSIG(status))) {
        const std::string crash = "программа PDF завершилась аварийно (" +
                                  std::string(::strsignal(WTERMSIG(status))) + ")";
        // A library that does not check what it allocates fails so at a memory limit.
        return memoryLimited ? "не хватает памяти: " + memory + "; " + crash : crash;
    }
    if (!WIFEXITED(status) || (WEXITSTATUS(status) == 0 && foreign.empty())) {
        return {};
    }
    return PdfLibraryWords(foreign, memoryLimited);
}

int RunPdfMaker(const std::string& helper, char* argv[], std::string_view package) {
    const auto cannotStart = [&](int error) {
        if (error == ENOENT) {
            // Installed without its package: say which one brings it.
            PutMessage(stderr, "PDF не записан: нет " + helper + "; установите пакет " +
                                   std::string(package));
        } else {
            PutMessage(stderr,
                       "PDF не записан: не удалось запустить " + helper + ": " + ErrorText(error));
        }
        return ExitWriteFailed;
    };
    // Its standard error comes through this program, which keeps the helper's own lines and
    // turns what a library or the loader says into ours.
    int channel[2];
    const bool standardOpen =
        ::fcntl(0, F_GETFD) >= 0 && ::fcntl(1, F_GETFD) >= 0 && ::fcntl(2, F_GETFD) >= 0;
    // A closed standard descriptor would be taken by the pipe and seen as open by the helper.
    if (!standardOpen || ::pipe2(channel, O_CLOEXEC) != 0) {
        ::execv(helper.c_str(), argv); // no descriptor to spare: in this one's place
        return cannotStart(errno);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 2);
    std::array<struct sigaction, Forwarded.size()> old{};
    for (size_t i = 0; i < Forwarded.size(); ++i) {
        struct sigaction forward {};
        forward.sa_handler = Forward;
        forward.sa_flags = SA_RESTART;
        ::sigaction(Forwarded[i], nullptr, &old[i]);
        if (old[i].sa_handler != SIG_IGN) {
            ::sigaction(Forwarded[i], &forward, nullptr);
        }
    }
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, helper.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    if (spawned != 0) {
        ::close(channel[0]);
        for (size_t i = 0; i < Forwarded.size(); ++i) {
            ::sigaction(Forwarded[i], &old[i], nullptr);
        }
        return cannotStart(spawned);
    }
    GChild = child;

    const std::string own = std::string(ProgramName) + ": ";
    std::string line;
    std::string foreign;
    bool spoke = false; // a line of its own: its failures say why themselves
    char buffer[4096];
    const auto take = [&](bool last) {
        for (size_t end = line.find('\n'); end != std::string::npos || (last && !line.empty());
             end = line.find('\n')) {
            const size_t length = end == std::string::npos ? line.size() : end + 1;
            if (line.starts_with(own)) {
                (void)!::write(2, line.data(), length);
                spoke = true;
            } else if (foreign.size() < 4096) {
                foreign.append(line, 0, length);
            }
            line.erase(0, length);
        }
    };
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        line.append(buffer, static_cast<size_t>(n));
        take(false);
    }
    take(true);
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    GChild = 0;
    for (size_t i = 0; i < Forwarded.size(); ++i) {
        ::sigaction(Forwarded[i], &old[i], nullptr);
    }

    const bool crashed = WIFSIGNALED(status) && IsCrash(WTERMSIG(status));
    const bool failed = WIFEXITED(status) && WEXITSTATUS(status) != 0 && !spoke;
    if (crashed || failed) {
        const std::string why = PdfMakerEnd(status, foreign, PdfMemoryLimited());
        PutMessage(stderr,
                   "PDF не записан: " + (why.empty() ? "программа PDF завершилась с кодом " +
                                                           std::to_string(WEXITSTATUS(status))
                                                     : why));
        return ExitWriteFailed;
    }
    if (WIFSIGNALED(status)) {
        // Ended from outside: this program ends the same way, as a shell expects.
        const int signal = WTERMSIG(status);
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return 128 + signal;
    }
    return WEXITSTATUS(status);
}

} // namespace vorselin::cli
