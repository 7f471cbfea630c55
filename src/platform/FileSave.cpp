// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"

#include "platform/LocaleText.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vorselin::platform {

namespace {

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

void CloseQuietly(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        // The mode only where a file is made, as the fortified open() checks.
        fd = (flags & (O_CREAT | O_TMPFILE)) != 0 ? ::open(path, flags, mode) : ::open(path, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::optional<int> Number(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) {
        return std::nullopt;
    }
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

// The descriptor of one spelling, without following links.
int DescriptorOfSpelling(std::string_view path) {
    if (path == "/dev/stdin") {
        return 0;
    }
    if (path == "/dev/stdout") {
        return 1;
    }
    if (path == "/dev/stderr") {
        return 2;
    }
    const std::string self = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string_view folder :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
          std::string_view("/proc/thread-self/fd/"), std::string_view(self)}) {
        if (path.starts_with(folder)) {
            return Number(path.substr(folder.size())).value_or(-1);
        }
    }
    return -1;
}

// The folder part of path ("." for a bare name) and the name in it.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const size_t slash = path.rfind('/');
    // Each moved from a new string: GCC 12 at -O3 takes a copy into the old one for an
    // overlapping one (-Wrestrict, an error with -Werror).
    if (slash == std::string::npos) {
        folder = std::string(".");
        name = std::string(path);
    } else {
        folder = slash == 0 ? std::string("/") : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// The path by which fd was opened, as the kernel resolved it; empty where it cannot tell.
std::string OpenedPath(int fd, const struct stat& opened) {
    std::error_code error;
    std::string path =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).native();
    if (error || path.empty() || path.front() != '/') {
        return {};
    }
    // The name must still be that file (not one renamed into its place since).
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0 || now.st_dev != opened.st_dev ||
        now.st_ino != opened.st_ino) {
        return {};
    }
    return path;
}

// The process's umask, read without changing it (which would race with other threads).
mode_t ProcessUmask() {
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line; !(line = status.readLine()).isEmpty();) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) {
                    return static_cast<mode_t>(mask);
                }
            }
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string RandomSuffix() {
    static std::mt19937_64 random(std::random_device{}() ^ static_cast<uint64_t>(::time(nullptr)) ^
                                  static_cast<uint64_t>(::getpid()));
    constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    uint64_t r = random();
    for (int i = 0; i < 8; ++i) {
        s += Letters[r % Letters.size()];
        r /= Letters.size();
    }
    return s;
}

} // namespace

QString SystemErrorText(int error) {
    char buffer[256];
    // The GNU form: the text may be a static one rather than buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return QString::fromStdString(FromLocaleCharset(text));
}

int DescriptorOfName(std::string_view path) {
    // A link of the user's to /dev/stdout counts too; a loop or a long chain is no descriptor.
    std::string name(path);
    for (int hops = 0; hops < 40; ++hops) {
        const int fd = DescriptorOfSpelling(name);
        if (fd >= 0) {
            return fd;
        }
        std::error_code error;
        std::string next = std::filesystem::read_symlink(name, error).native();
        if (error || next.empty()) {
            return -1;
        }
        if (next.front() != '/') {
            std::string folder;
            std::string base;
            SplitPath(name, folder, base);
            next = folder + "/" + next;
        }
        name = std::move(next);
    }
    return -1;
}

FileSave::FileSave(std::string_view path) : FPath(path) {}

FileSave::FileSave(const QString& path) : FPath(QFile::encodeName(path).toStdString()) {}

FileSave::~FileSave() {
    Cancel();
}

bool FileSave::Fail(int error) {
    if (!FFailed) {
        FFailed = true;
        FError = SystemErrorText(error != 0 ? error : EIO);
    }
    return false;
}

bool FileSave::Open(Fifo fifo) {
    if (FPath.empty()) {
        return Fail(ENOENT);
    }
    const int descriptor = DescriptorOfName(FPath);
    if (descriptor >= 0) {
        // Written where that descriptor stands; a reopen by name would truncate what a shell
        // opened with > or >> and lose what others wrote into it before.
        if ((descriptor <= 2 && (FClosedAtStart & (1u << descriptor)) != 0)) {
            return Fail(EBADF);
        }
        FTarget = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
        if (FTarget < 0) {
            return Fail(errno);
        }
        const int access = ::fcntl(FTarget, F_GETFL) & O_ACCMODE;
        if (access != O_WRONLY && access != O_RDWR) {
            CloseQuietly(FTarget);
            return Fail(EBADF);
        }
        FMode = Mode::Direct;
        FPipeQuiet = true;
        return true;
    }

    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (fifo == Fifo::NoWait ? O_NONBLOCK : 0);
    int fd = OpenRetrying(FPath.c_str(), flags);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        struct stat link {};
        if (::lstat(FPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // A link to a file not there yet: created where the link points, if the kernel
            // lets this user follow it.
            fd = OpenRetrying(FPath.c_str(), flags | O_CREAT, 0666);
            created = fd >= 0;
        } else {
            // A new file: written beside its name and put in place when complete.
            std::string folder;
            SplitPath(FPath, folder, FName);
            FFolder = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (FFolder < 0) {
                return Fail(errno);
            }
            if (const int error = CreateTemporary(folder); error != 0) {
                CloseQuietly(FFolder);
                return Fail(error);
            }
            ::fchmod(FTemporary, 0666 & ~ProcessUmask());
            FMode = Mode::Replace;
            return true;
        }
    }
    if (fd < 0) {
        return Fail(errno);
    }
    // Only the open must not wait; the writes wait for a slow reader.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return Fail(error);
    }
    if (!S_ISREG(st.st_mode)) {
        FTarget = fd;
        FMode = Mode::Direct;
        return true;
    }
    return OpenRegular(fd, created);
}

int FileSave::CreateTemporary(const std::string& folder) {
    FTemporary = OpenRetrying(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (FTemporary >= 0) {
        return 0;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return errno;
    }
    // A file system without unnamed files: a hidden name beside the file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        FTempName = "." + FName + "." + RandomSuffix();
        FTemporary = ::openat(FFolder, FTempName.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (FTemporary >= 0 || errno != EEXIST) {
            break;
        }
    }
    if (FTemporary < 0) {
        FTempName.clear();
        return errno;
    }
    return 0;
}

bool FileSave::OpenRegular(int fd, bool created) {
    FTarget = fd;
    FCreated = created;
    struct stat st {};
    ::fstat(fd, &st);
    const std::string opened = OpenedPath(fd, st);
    // A second name, another owner (for a user who cannot give a file away), or a name that
    // does not lead back to the file: only a write in place keeps them.
    const bool replaceable =
        !opened.empty() && st.st_nlink == 1 && (::geteuid() == 0 || st.st_uid == ::geteuid());
    if (replaceable) {
        std::string folder;
        SplitPath(opened, folder, FName);
        FFolder = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (FFolder >= 0 && CreateTemporary(folder) == 0 && CopyProperties(fd, FTemporary)) {
            FMode = Mode::Replace;
            return true;
        }
        // A folder one may not write to, or what the file is cannot be copied: in place.
        CloseQuietly(FTemporary);
        if (!FTempName.empty()) {
            ::unlinkat(FFolder, FTempName.c_str(), 0);
            FTempName.clear();
        }
    }
    FMode = Mode::InPlace;
    return true;
}

bool FileSave::CopyProperties(int from, int to) {
    struct stat st {};
    if (::fstat(from, &st) != 0) {
        return false;
    }
    struct stat now {};
    ::fstat(to, &now);
    if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) &&
        ::fchown(to, st.st_uid, st.st_gid) != 0) {
        return false;
    }
    // After the owner, which clears the set-id bits; before the ACL, which sets the group
    // bits from its mask.
    if (::fchmod(to, st.st_mode & 07777) != 0) {
        return false;
    }
    const ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size < 0) {
        return errno == ENOTSUP;
    }
    std::vector<char> names(static_cast<size_t>(size));
    const ssize_t got = ::flistxattr(from, names.data(), names.size());
    if (got < 0) {
        return false;
    }
    for (size_t at = 0; at < static_cast<size_t>(got);) {
        const char* name = names.data() + at;
        at += std::strlen(name) + 1;
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0) {
            return false;
        }
        std::vector<char> value(static_cast<size_t>(length));
        const ssize_t read = ::fgetxattr(from, name, value.data(), value.size());
        if (read < 0 || ::fsetxattr(to, name, value.data(), static_cast<size_t>(read), 0) != 0) {
            return false;
        }
    }
    return true;
}

int WriteParts(int fd, std::span<const std::string_view> parts) {
    constexpr size_t MostAtOnce = 64;
    iovec vector[MostAtOnce];
    size_t next = 0; // the first part not wholly written
    size_t done = 0; // bytes of parts[next] already written
    while (next < parts.size()) {
        size_t count = 0;
        for (size_t i = next; i < parts.size() && count < MostAtOnce; ++i) {
            const size_t skip = i == next ? done : 0;
            if (parts[i].size() > skip) {
                vector[count++] = {const_cast<char*>(parts[i].data() + skip),
                                   parts[i].size() - skip};
            }
        }
        if (count == 0) {
            return 0;
        }
        const ssize_t written = ::writev(fd, vector, static_cast<int>(count));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        auto left = static_cast<size_t>(written);
        while (next < parts.size() && left >= parts[next].size() - done) {
            left -= parts[next].size() - done;
            done = 0;
            ++next;
        }
        done += left;
    }
    return 0;
}

bool FileSave::WriteDirect(int fd, std::span<const std::string_view> parts) {
    std::optional<PipeSignalBlock> pipeSignal;
    if (!FPipeQuiet) {
        // A FIFO named by the user whose reader left: an error with its reason. The program's
        // own standard output ends as it does without -o.
        pipeSignal.emplace();
    }
    const int error = WriteParts(fd, parts);
    return error == 0 || Fail(error);
}

bool FileSave::WriteDirect(int fd, std::string_view bytes) {
    return WriteDirect(fd, std::span<const std::string_view>(&bytes, 1));
}

bool FileSave::Write(std::string_view bytes) {
    return Write(std::span<const std::string_view>(&bytes, 1));
}

bool FileSave::Write(std::span<const std::string_view> parts) {
    if (FFailed || FMode == Mode::None) {
        return false;
    }
    switch (FMode) {
    case Mode::Direct:
        return WriteDirect(FTarget, parts);
    case Mode::Replace:
        return WriteDirect(FTemporary, parts);
    case Mode::InPlace:
        for (const std::string_view bytes : parts) {
            if (!WriteInPlace(bytes)) {
                return false;
            }
        }
        return true;
    case Mode::None:
        break;
    }
    return false;
}

bool FileSave::CommitReplace() {
    // Complete on the disk before it takes the old file's name.
    if (::fdatasync(FTemporary) != 0 && errno != EINVAL) {
        return Fail(errno);
    }
    if (FTempName.empty()) {
        // An unnamed file gets a name of its own first; rename then replaces in one step.
        const std::string self = "/proc/self/fd/" + std::to_string(FTemporary);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = "." + FName + "." + RandomSuffix();
            if (::linkat(AT_FDCWD, self.c_str(), FFolder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                FTempName = name;
                break;
            }
            if (errno != EEXIST) {
                return Fail(errno);
            }
        }
        if (FTempName.empty()) {
            return Fail(EEXIST);
        }
    }
    if (::renameat(FFolder, FTempName.c_str(), FFolder, FName.c_str()) != 0) {
        return Fail(errno);
    }
    FTempName.clear();
    FCreated = false;
    return true;
}

bool FileSave::WriteInPlace(std::string_view bytes) {
    // Gathered until the commit, in memory as long as it is small (a report, a document); a
    // long batch goes on in an unnamed temporary file, where memory would run out first.
    constexpr size_t InMemory = size_t{8} << 20;
    if (FSpool < 0 && FPending.size() + bytes.size() > InMemory) {
        const char* folder = std::getenv("TMPDIR");
        FSpool = OpenRetrying(folder != nullptr && *folder != '\0' ? folder : "/tmp",
                              O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (FSpool >= 0) {
            const std::string gathered = std::move(FPending);
            FPending.clear();
            if (!WriteDirect(FSpool, gathered)) {
                return false;
            }
        }
    }
    if (FSpool >= 0) {
        return WriteDirect(FSpool, bytes);
    }
    FPending.append(bytes);
    return true;
}

bool FileSave::CommitInPlace() {
    const off_t size =
        FSpool >= 0 ? ::lseek(FSpool, 0, SEEK_CUR) : static_cast<off_t>(FPending.size());
    if (size < 0) {
        return Fail(errno);
    }
    struct stat st {};
    if (::fstat(FTarget, &st) != 0) {
        return Fail(errno);
    }
    // The room first: a disk that fills half-way would leave neither the old file nor the new.
    if (size > st.st_size) {
        if (::fallocate(FTarget, FALLOC_FL_KEEP_SIZE, 0, size) != 0) {
            if (errno != EOPNOTSUPP && errno != ENOSYS) {
                return Fail(errno);
            }
            struct statvfs disk {};
            const auto held = static_cast<unsigned long long>(st.st_blocks) * 512;
            if (::fstatvfs(FTarget, &disk) == 0 &&
                static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize + held <
                    static_cast<unsigned long long>(size)) {
                return Fail(ENOSPC);
            }
        }
    }
    char block[64 * 1024]; // an array: the fortified pread() checks against its size
    off_t at = 0;
    while (at < size) {
        std::string_view part;
        if (FSpool >= 0) {
            const size_t want = std::min(sizeof block, static_cast<size_t>(size - at));
            const ssize_t read = ::pread(FSpool, block, want, at);
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read <= 0) {
                return Fail(read < 0 ? errno : EIO);
            }
            part = std::string_view(block, static_cast<size_t>(read));
        } else {
            part = std::string_view(FPending).substr(static_cast<size_t>(at));
        }
        const ssize_t written = ::pwrite(FTarget, part.data(), part.size(), at);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return Fail(written < 0 ? errno : EIO);
        }
        at += written;
    }
    if (::ftruncate(FTarget, size) != 0 || (::fdatasync(FTarget) != 0 && errno != EINVAL)) {
        return Fail(errno);
    }
    FCreated = false;
    return true;
}

bool FileSave::Commit() {
    bool ok = !FFailed && FMode != Mode::None;
    if (ok && FMode == Mode::Replace) {
        ok = CommitReplace();
    } else if (ok && FMode == Mode::InPlace) {
        ok = CommitInPlace();
    }
    if (ok && FTarget >= 0 && ::close(FTarget) != 0 && errno != EINTR) {
        FTarget = -1;
        ok = Fail(errno);
    }
    FTarget = -1;
    Cancel();
    return ok && !FFailed;
}

void FileSave::Cancel() {
    if (!FTempName.empty() && FFolder >= 0) {
        ::unlinkat(FFolder, FTempName.c_str(), 0);
        FTempName.clear();
    }
    if (FCreated && FTarget >= 0) {
        // Nothing left behind where the link pointed, as long as it is still the file made.
        struct stat made {};
        ::fstat(FTarget, &made);
        const std::string opened = OpenedPath(FTarget, made);
        if (!opened.empty()) {
            ::unlink(opened.c_str());
        }
        FCreated = false;
    }
    CloseQuietly(FTemporary);
    CloseQuietly(FSpool);
    CloseQuietly(FTarget);
    CloseQuietly(FFolder);
    FPending.clear();
    FPending.shrink_to_fit();
    FMode = Mode::None;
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
