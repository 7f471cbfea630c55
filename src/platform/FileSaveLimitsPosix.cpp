// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"
#include "platform/FileSavePosix.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>

// What the machine may refuse a save: the file size limit, the room on the disk, the lock that
// another program holds.
namespace vorselin::platform {

void FailWritesOverTheSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

namespace posix {

int ReserveRoom(int fd, const struct stat& st, off_t size) {
    if (size <= st.st_size || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) {
        return 0;
    }
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
    struct statvfs disk {};
    const auto held = static_cast<unsigned long long>(st.st_blocks) * 512;
    if (::fstatvfs(fd, &disk) == 0 &&
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize + held <
            static_cast<unsigned long long>(size)) {
        return ENOSPC;
    }
    return 0;
}

int LockForSaving(int fd, const std::atomic<bool>* cancel) {
    // Anyone who may read the file may hold a lock on it: a save waits a moment, never without
    // end.
    constexpr int StepMs = 50;
    for (int waited = 0;; waited += StepMs) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return errno;
        }
        if (cancel != nullptr && cancel->load()) {
            return ECANCELED;
        }
        if (waited >= LockWaitMs) {
            return EWOULDBLOCK;
        }
        const timespec step{0, long{StepMs} * 1000 * 1000};
        ::nanosleep(&step, nullptr);
    }
}

} // namespace posix

} // namespace vorselin::platform
