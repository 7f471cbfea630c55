// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"

#include "platform/FileSavePosix.h"
#include "platform/LocaleText.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

// The POSIX form of the save: the name opened, the way chosen (direct, replaced, in place), the
// writes and the end. The ways live in files of their own.
namespace vorselin::platform {

using namespace posix;

namespace {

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

bool FileSave::Fail(int error, const QString& context) {
    if (!FFailed) {
        FFailed = true;
        FError = SystemErrorText(error != 0 ? error : EIO);
        if (!context.isEmpty()) {
            FError = context + ": " + FError;
        }
    }
    return false;
}

bool FileSave::FailWith(const QString& text) {
    if (!FFailed) {
        FFailed = true;
        FError = text;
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

    // The folder is resolved once: whatever its name leads to later, the file is looked up, made
    // and replaced only in the folder that was opened now.
    std::string folder;
    SplitPath(FPath, folder, FName);
    FFolder = OpenRetrying(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (FFolder < 0) {
        return Fail(errno);
    }
    FFolderPath = folder;
    if (FName.empty()) {
        return Fail(EISDIR); // "folder/"
    }
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (fifo == Fifo::NoWait ? O_NONBLOCK : 0);
    // The last component is followed as a shell's > follows it.
    int fd = OpenAtRetrying(FFolder, FName.c_str(), flags);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        struct stat link {};
        if (::fstatat(FFolder, FName.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(link.st_mode)) {
            // A link to a file not there yet: created where the link points, if the kernel
            // lets this user follow it.
            fd = OpenAtRetrying(FFolder, FName.c_str(), flags | O_CREAT, 0666);
            created = fd >= 0;
        } else {
            return OpenNew();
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
    if (!created) {
        // Opened again as a shell's > opens it, so that the kernel's refusals for creating
        // opens hold too (protected_regular: another user's file in a shared sticky folder).
        const int again =
            OpenAtRetrying(FFolder, FName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        if (again < 0) {
            const int error = errno;
            ::close(fd);
            return Fail(error);
        }
        struct stat now {};
        if (::fstat(again, &now) == 0 && SameFile(now, st)) {
            ::close(again);
        } else {
            // Replaced meanwhile: the file the shell would write now (not made by this save,
            // whoever made it).
            ::close(fd);
            fd = again;
        }
    }
    return OpenRegular(fd, created);
}

bool FileSave::FindFolder(int fd) {
    // The file is in FFolder under FName, or a chain of links from there leads to it: each
    // link's folder opened from the one before, as the kernel went.
    int folder = FFolder;
    std::string name = FName;
    std::string path = FFolderPath;
    for (int hops = 0; hops < 40 && folder >= 0; ++hops) {
        if (NamedThere(folder, name, fd)) {
            if (folder != FFolder) {
                ::close(FFolder);
                FFolder = folder;
            }
            FName = std::move(name);
            FFolderPath = std::move(path);
            return true;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlinkat(folder, name.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target) {
            break;
        }
        std::string linkFolder;
        SplitPath(std::string(target, static_cast<size_t>(length)), linkFolder, name);
        const bool absolute = target[0] == '/';
        const int next = OpenAtRetrying(absolute ? AT_FDCWD : folder, linkFolder.c_str(),
                                        O_PATH | O_DIRECTORY | O_CLOEXEC);
        path = absolute ? linkFolder : path + "/" + linkFolder;
        if (folder != FFolder) {
            ::close(folder);
        }
        folder = next;
    }
    if (folder >= 0 && folder != FFolder) {
        ::close(folder);
    }
    return false;
}

bool FileSave::OpenRegular(int fd, bool created) {
    FTarget = fd;
    FCreated = created;
    struct stat st {};
    ::fstat(fd, &st);
    struct stat entry {};
    const bool link = ::fstatat(FFolder, FName.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISLNK(entry.st_mode);
    if (!FindFolder(fd)) {
        if (!link) {
            // Another file put in its place between two steps: neither is touched.
            FCreated = false;
            return FailWith("под этим именем уже другой файл (его подменили во время "
                            "сохранения); ничего не изменено");
        }
        // A link that leads nowhere now (a file since removed): written where it was opened.
        CloseQuietly(FFolder);
    }
    FAppendOnly = FFolder >= 0 && AppendOnly(FFolder);
    // A second name, another owner (for a user who cannot give a file away), a name that does
    // not lead back to the file, or a folder whose entries cannot be replaced: only a write in
    // place keeps them.
    const bool replaceable = FFolder >= 0 && !FAppendOnly && st.st_nlink == 1 &&
                             (::geteuid() == 0 || st.st_uid == ::geteuid());
    if (replaceable) {
        if (CreateTemporary(0600) == 0 && CopyProperties(fd, FTemporary)) {
            FMode = Mode::Replace;
            return true;
        }
        // A folder one may not write to, or what the file is cannot be copied: in place.
        CloseQuietly(FTemporary);
        RemoveTemporary();
    }
    FMode = Mode::InPlace;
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

bool FileSave::Commit() {
    bool ok = !FFailed && FMode != Mode::None;
    if (ok && FMode == Mode::Replace) {
        ok = CommitReplace();
    } else if (ok && FMode == Mode::InPlace) {
        ok = CommitInPlace();
    }
    if (ok && FTarget >= 0) {
        const int target = FTarget;
        FTarget = -1;
        if (::close(target) != 0 && errno != EINTR) {
            ok = Fail(errno);
        }
    }
    // A failed one: what it made goes again where it can, and its descriptor is closed.
    Cancel();
    return ok && !FFailed;
}

void FileSave::Cancel() {
    RemoveTemporary();
    DropCopy();
    if (FCreated && FTarget >= 0) {
        // Nothing left behind where the link pointed, as long as it is still the file made.
        if (FFolder >= 0 && NamedThere(FFolder, FName, FTarget) &&
            ::unlinkat(FFolder, FName.c_str(), 0) != 0) {
            const int error = errno;
            (void)!::ftruncate(FTarget, 0);
            if (FFailed) {
                FError += "; пустой файл " + FolderEntry(FFolderPath, FName) +
                          " остался, удалить его не удалось: " + SystemErrorText(error);
            }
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

} // namespace vorselin::platform
