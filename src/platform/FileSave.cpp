// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorselin::platform {

namespace {

// What exists at path and is neither a regular file nor a folder: a FIFO or a device.
bool IsDirectTarget(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return false;
    }
    return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// While it lives, a reader that has gone away gives EPIPE instead of ending the program.
class PipeSignalBlock {
  public:
    PipeSignalBlock() {
        sigemptyset(&FPipe);
        sigaddset(&FPipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        FWasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &FPipe, &FOld);
    }
    ~PipeSignalBlock() {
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
    PipeSignalBlock(const PipeSignalBlock&) = delete;
    PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

  private:
    sigset_t FPipe{};
    sigset_t FOld{};
    bool FWasPending = false;
};

} // namespace

QString SystemErrorText(int error) {
    char buffer[256];
    // The GNU form: the text may be a static one rather than buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

FileSave::FileSave(const QString& path) : FPath(path) {}

FileSave::~FileSave() {
    Cancel();
}

QFileDevice* FileSave::Device() const {
    if (FDirect) {
        return FDirect.get();
    }
    return FSave.get();
}

void FileSave::Fail(const QString& reason) {
    if (!FFailed) {
        FFailed = true;
        FError = reason;
    }
}

bool FileSave::Open(Fifo fifo) {
    if (IsDirectTarget(FPath)) {
        const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (fifo == Fifo::NoWait ? O_NONBLOCK : 0);
        int fd = -1;
        do {
            fd = ::open(QFile::encodeName(FPath).constData(), flags);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            Fail(SystemErrorText(errno));
            return false;
        }
        // Only the open must not wait; the writes wait for a slow reader.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        FDirect = std::make_unique<QFile>();
        if (!FDirect->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                           QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            Fail(FDirect->errorString());
            FDirect.reset();
            return false;
        }
        return true;
    }
    FSave = std::make_unique<QSaveFile>(FPath);
    errno = 0;
    // Unbuffered: a buffered QSaveFile can report a full disk as success at commit.
    if (!FSave->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Fail(errno != 0 ? SystemErrorText(errno) : FSave->errorString());
        FSave.reset();
        return false;
    }
    return true;
}

bool FileSave::Write(std::string_view bytes) {
    QFileDevice* const file = Device();
    if (FFailed || file == nullptr) {
        return false;
    }
    std::optional<PipeSignalBlock> pipeSignal;
    if (FDirect) {
        pipeSignal.emplace();
    }
    const char* p = bytes.data();
    auto left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        errno = 0;
        const qint64 written = file->write(p, left);
        if (written <= 0) {
            // A short write sets no error of its own; the write of the rest that follows it
            // meets the cause (a disk that filled up) and gives its reason.
            Fail(errno != 0 ? SystemErrorText(errno) : file->errorString());
            return false;
        }
        p += written;
        left -= written;
    }
    return true;
}

bool FileSave::Commit() {
    if (FDirect) {
        FDirect->close();
        if (!FFailed && FDirect->error() != QFileDevice::NoError) {
            Fail(FDirect->errorString());
        }
        FDirect.reset();
        return !FFailed;
    }
    if (!FSave || FFailed) { // its open or a write failed
        Cancel();
        return false;
    }
    const bool committed = FSave->commit();
    if (!committed) {
        Fail(FSave->errorString());
    }
    FSave.reset();
    return committed;
}

void FileSave::Cancel() {
    if (FSave) {
        FSave->cancelWriting();
        FSave.reset();
    }
    if (FDirect) {
        FDirect->close();
        FDirect.reset();
    }
}

bool SaveBytes(const QString& path, std::string_view bytes, QString& error) {
    FileSave file(path);
    if (file.Open(FileSave::Fifo::NoWait) && file.Write(bytes) && file.Commit()) {
        return true;
    }
    error = file.Error();
    return false;
}

} // namespace vorselin::platform
