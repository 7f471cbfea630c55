// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSavePosix.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace vorselin::platform::posix {

void CloseQuietly(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd = -1;
    do {
        // The mode only where a file is made, as the fortified open() checks.
        fd = (flags & (O_CREAT | O_TMPFILE)) != 0 ? ::open(path, flags, mode) : ::open(path, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int OpenAtRetrying(int folder, const char* name, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = (flags & (O_CREAT | O_TMPFILE)) != 0 ? ::openat(folder, name, flags, mode)
                                                  : ::openat(folder, name, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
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

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool NamedThere(int folder, const std::string& name, int fd) {
    struct stat there {};
    struct stat open {};
    return ::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &open) == 0 && SameFile(there, open);
}

namespace {

std::string RandomSuffix() {
    static std::mt19937_64 random(std::random_device{}() ^ static_cast<uint64_t>(::time(nullptr)) ^
                                  static_cast<uint64_t>(::getpid()));
    constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    uint64_t r = random();
    for (size_t i = 0; i < RandomLength; ++i) {
        s += Letters[r % Letters.size()];
        r /= Letters.size();
    }
    return s;
}

size_t KeptLength(const std::string& name, std::string_view tail) {
    size_t keep = std::min(name.size(), size_t{NAME_MAX} - 2 - RandomLength - tail.size());
    while (keep > 0 && keep < name.size() &&
           (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
        --keep; // not inside a UTF-8 character
    }
    return keep;
}

} // namespace

// No longer than the system allows a name to be: the name's start (whole characters).
std::string HiddenName(const std::string& name, std::string_view tail) {
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) of "." + a temporary string.
    std::string hidden = HiddenPrefix(name, tail);
    hidden += RandomSuffix();
    hidden += tail;
    return hidden;
}

std::string HiddenPrefix(const std::string& name, std::string_view tail) {
    const size_t keep = KeptLength(name, tail);
    std::string prefix;
    prefix.reserve(keep + 2);
    prefix += '.';
    prefix.append(name, 0, keep);
    prefix += '.';
    return prefix;
}

// Whether files in the folder can be made but not removed or renamed (chattr +a).
bool AppendOnly(int folder) {
    struct statx st {};
    return ::statx(folder, "", AT_EMPTY_PATH, 0, &st) == 0 &&
           (st.stx_attributes_mask & STATX_ATTR_APPEND) != 0 &&
           (st.stx_attributes & STATX_ATTR_APPEND) != 0;
}

// Makes the folder's entries durable; a folder one may not read cannot be synced.
int SyncFolder(int folder) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno == EACCES ? 0 : errno;
    }
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// Copies size bytes from the start of from to the start of to: 0 or the error number.
int CopyContent(int from, int to, off_t size) {
    off_t in = 0;
    off_t out = 0;
    while (in < size) {
        const ssize_t n = ::copy_file_range(from, &in, to, &out, static_cast<size_t>(size - in), 0);
        if (n > 0) {
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0 || errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
            errno == EBADF) {
            break; // copied by hand from here
        }
        return errno;
    }
    char block[64 * 1024];
    while (in < size) {
        const size_t want = std::min(sizeof block, static_cast<size_t>(size - in));
        const ssize_t read = ::pread(from, block, want, in);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            return read < 0 ? errno : EIO;
        }
        for (ssize_t done = 0; done < read;) {
            const ssize_t written =
                ::pwrite(to, block + done, static_cast<size_t>(read - done), out);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return written < 0 ? errno : EIO;
            }
            done += written;
            out += written;
        }
        in += read;
    }
    return 0;
}

int LinkUnnamed(int fd, int folder, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                          : errno;
}

int RenameNoReplace(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without it (FUSE, NFS): a second name, then the first one goes.
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) {
        ::unlinkat(folder, from.c_str(), 0);
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
    // Nor links (FAT): the names are random, so nothing is there to replace.
    return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
}

QString FolderEntry(const std::string& folder, const std::string& name) {
    // As the name was given: a bare one stays bare.
    const std::string path = folder == "."   ? name
                             : folder == "/" ? "/" + name
                                             : folder + "/" + name;
    return "«" + QFile::decodeName(path.c_str()) + "»";
}

int CacheFolder(std::string& path, std::string& why, bool make) {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') {
        path = cache;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') {
            const passwd* user = ::getpwuid(::geteuid());
            home = user != nullptr ? user->pw_dir : nullptr;
        }
        if (home == nullptr || home[0] != '/') {
            path = "~/.cache/vorselin";
            why = "не найдена домашняя папка";
            return -1;
        }
        path = std::string(home) + "/.cache";
    }
    if (make && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        path += "/vorselin";
        errno = error;
        return -1;
    }
    const int parent = OpenRetrying(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    path += "/vorselin";
    if (parent < 0) {
        return -1;
    }
    if (make && ::mkdirat(parent, "vorselin", 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        ::close(parent);
        errno = error;
        return -1;
    }
    // The user's own folder only: a link there, or a folder of someone else's, could send a
    // copy of the file where its owner never meant it to be.
    const int folder =
        OpenAtRetrying(parent, "vorselin", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    ::close(parent);
    if (folder < 0) {
        if (error == ELOOP || error == ENOTDIR) {
            why = "это не папка, а ссылка или файл";
            return -1;
        }
        errno = error;
        return -1;
    }
    struct stat st {};
    if (::fstat(folder, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(folder);
        why = "папка принадлежит другому пользователю";
        return -1;
    }
    return folder;
}

} // namespace vorselin::platform::posix
