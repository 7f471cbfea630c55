// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"
#include "platform/FileSavePosix.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <mutex>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

// While an old file is overwritten, the signals that end a run from the keyboard or from another
// program (SIGINT, SIGTERM, SIGHUP, SIGQUIT) wait until it holds the whole new
// content (or the old one again) and are honoured right after. A part-file that has a name is
// removed before they end the program. Handlers are in place only while a save needs them.
namespace vorselin::platform {

namespace posix {

namespace {

constexpr std::array<int, 4> EndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

struct Leftover {
    std::atomic<int> Folder{-1};
    char Name[NAME_MAX + 1] = {};
};

struct EndingSignalState {
    std::mutex Mutex; // users and the handlers' installation; never taken in a handler
    int Users = 0;
    std::array<struct sigaction, EndingSignals.size()> Old{};
    std::array<bool, EndingSignals.size()> Installed{};
    std::atomic<int> Held{0};
    std::atomic<unsigned> Pending{0}; // bit i: EndingSignals[i] came while held
    std::array<Leftover, 8> Leftovers;
};

EndingSignalState GSignals;

// Ends the program as the signal would have without our handler.
void EndBySignal(size_t index) {
    RemoveLeftovers();
    ::sigaction(EndingSignals[index], &GSignals.Old[index], nullptr);
    ::raise(EndingSignals[index]);
}

void OnEndingSignal(int signal) {
    const int saved = errno;
    for (size_t i = 0; i < EndingSignals.size(); ++i) {
        if (EndingSignals[i] != signal) {
            continue;
        }
        if (GSignals.Held.load() > 0) {
            GSignals.Pending.fetch_or(1u << i);
        } else {
            EndBySignal(i); // delivered when the handler returns
        }
    }
    errno = saved;
}

// The handlers in place while a save needs them (not for a signal the program ignores, as
// under nohup).
void AcquireHandlers() {
    const std::lock_guard<std::mutex> lock(GSignals.Mutex);
    if (GSignals.Users++ > 0) {
        return;
    }
    struct sigaction ours {};
    ours.sa_handler = OnEndingSignal;
    ours.sa_flags = SA_RESTART;
    sigfillset(&ours.sa_mask);
    for (size_t i = 0; i < EndingSignals.size(); ++i) {
        ::sigaction(EndingSignals[i], nullptr, &GSignals.Old[i]);
        GSignals.Installed[i] = GSignals.Old[i].sa_handler != SIG_IGN;
        if (GSignals.Installed[i]) {
            ::sigaction(EndingSignals[i], &ours, nullptr);
        }
    }
}

void ReleaseHandlers() {
    const int saved = errno;
    const std::lock_guard<std::mutex> lock(GSignals.Mutex);
    if (--GSignals.Users == 0) {
        for (size_t i = 0; i < EndingSignals.size(); ++i) {
            if (GSignals.Installed[i]) {
                ::sigaction(EndingSignals[i], &GSignals.Old[i], nullptr);
                GSignals.Installed[i] = false;
            }
        }
    }
    errno = saved;
}

} // namespace

EndingSignalsHeld::EndingSignalsHeld() {
    AcquireHandlers();
    GSignals.Held.fetch_add(1);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    if (GSignals.Held.fetch_sub(1) == 1) {
        const unsigned pending = GSignals.Pending.exchange(0);
        for (size_t i = 0; i < EndingSignals.size(); ++i) {
            if ((pending & (1u << i)) != 0) {
                EndBySignal(i);
            }
        }
    }
    ReleaseHandlers();
}

// A named part-file, removed should an ending signal come before it is forgotten: the slot,
// or -1.
int RegisterLeftover(int folder, const std::string& name) {
    if (name.size() > NAME_MAX) {
        return -1;
    }
    AcquireHandlers();
    {
        const std::lock_guard<std::mutex> lock(GSignals.Mutex);
        for (size_t i = 0; i < GSignals.Leftovers.size(); ++i) {
            Leftover& slot = GSignals.Leftovers[i];
            if (slot.Folder.load() < 0) {
                std::memcpy(slot.Name, name.c_str(), name.size() + 1);
                slot.Folder.store(folder);
                return static_cast<int>(i);
            }
        }
    }
    ReleaseHandlers();
    return -1;
}

void ForgetLeftover(int& slot) {
    if (slot >= 0) {
        GSignals.Leftovers[static_cast<size_t>(slot)].Folder.store(-1);
        slot = -1;
        ReleaseHandlers();
    }
}

void RemoveLeftovers() {
    for (Leftover& leftover : GSignals.Leftovers) {
        const int folder = leftover.Folder.exchange(-1);
        if (folder >= 0) {
            ::unlinkat(folder, leftover.Name, 0);
        }
    }
}

PipeSignalBlock::PipeSignalBlock() {
    sigemptyset(&FPipe);
    sigaddset(&FPipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    FWasPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &FPipe, &FOld);
}

PipeSignalBlock::~PipeSignalBlock() {
    const int saved = errno;
    sigset_t pending;
    sigpending(&pending);
    if (!FWasPending && sigismember(&pending, SIGPIPE) == 1) {
        const timespec none{};
        sigtimedwait(&FPipe, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &FOld, nullptr);
    errno = saved;
}

} // namespace posix

void RemoveSaveLeftovers() {
    posix::RemoveLeftovers();
}

} // namespace vorselin::platform
