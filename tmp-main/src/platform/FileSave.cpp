// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"

#include "platform/LocaleText.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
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

// A hidden name beside name, no longer than the system allows a name to be: the name's start
// (whole characters), a random part and tail.
std::string HiddenName(const std::string& name, std::string_view tail) {
    constexpr size_t Longest = NAME_MAX;
    const std::string random = RandomSuffix();
    size_t keep = std::min(name.size(), Longest - 2 - random.size() - tail.size());
    while (keep > 0 && keep < name.size() &&
           (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
        --keep; // not inside a UTF-8 character
    }
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) of "." + a temporary string.
    std::string hidden;
    hidden.reserve(keep + random.size() + tail.size() + 2);
    hidden += '.';
    hidden.append(name, 0, keep);
    hidden += '.';
    hidden += random;
    hidden += tail;
    return hidden;
}

// --- Signals that end a run ---------------------------------------------------------------------
// While an old file is overwritten, SIGINT, SIGTERM and SIGHUP wait until it holds the whole
// new content (or the old one again) and are honoured right after. A part-file that has a name
// is removed before they end the program. Handlers are in place only while a save needs them.

constexpr std::array<int, 3> EndingSignals{SIGINT, SIGTERM, SIGHUP};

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

void RemoveLeftovers() {
    for (Leftover& leftover : GSignals.Leftovers) {
        const int folder = leftover.Folder.exchange(-1);
        if (folder >= 0) {
            ::unlinkat(folder, leftover.Name, 0);
        }
    }
}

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

// While it lives, the ending signals wait; those that came end the program when it goes.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld() {
        AcquireHandlers();
        GSignals.Held.fetch_add(1);
    }
    ~EndingSignalsHeld() {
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
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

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

// The user's cache folder for this program, made where it is missing: an fd (O_PATH), or -1
// with errno set.
int CacheFolder(std::string& path) {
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
            errno = ENOENT;
            return -1;
        }
        path = std::string(home) + "/.cache";
    }
    ::mkdir(path.c_str(), 0700);
    path += "/vorselin";
    ::mkdir(path.c_str(), 0700);
    return OpenRetrying(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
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

// The inode flags that cp -a keeps, since it writes into the old file, and that an owner may
// set on a new one.
constexpr unsigned KeptInodeFlags = FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL | FS_COMPR_FL |
                                    FS_NOCOMP_FL | FS_NOCOW_FL | FS_SECRM_FL | FS_UNRM_FL;

} // namespace

void RemoveSaveLeftovers() {
    RemoveLeftovers();
}

void FailWritesOverTheSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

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
            OpenRetrying(FPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        if (again < 0) {
            const int error = errno;
            ::close(fd);
            return Fail(error);
        }
        struct stat now {};
        if (::fstat(again, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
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

bool FileSave::OpenNew() {
    // A new file: written beside its name and put in place when complete. The folder needs no
    // read permission (a drop box of mode 1733 takes new files).
    std::string folder;
    SplitPath(FPath, folder, FName);
    FFolder = OpenRetrying(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (FFolder < 0) {
        return Fail(errno);
    }
    FFolderPath = folder;
    FAppendOnly = AppendOnly(FFolder);
    if (FAppendOnly) {
        // Nothing made there could be removed or renamed: the file is made when the content
        // is complete, as cp would make it.
        FMode = Mode::InPlace;
        return true;
    }
    // The kernel gives it the rights a shell's > gets: the umask, or the folder's default ACL.
    if (const int error = CreateTemporary(0666); error != 0) {
        CloseQuietly(FFolder);
        return Fail(error);
    }
    FMode = Mode::Replace;
    return true;
}

int FileSave::CreateTemporary(mode_t mode) {
    FTemporary = ::openat(FFolder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (FTemporary >= 0) {
        return 0;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return errno;
    }
    // A file system without unnamed files: a hidden name beside the file, removed on any
    // failure and by the signals that end a run.
    for (int attempt = 0; attempt < 100; ++attempt) {
        FTempName = HiddenName(FName, "");
        FTemporary = ::openat(FFolder, FTempName.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (FTemporary >= 0 || errno != EEXIST) {
            break;
        }
    }
    if (FTemporary < 0) {
        FTempName.clear();
        return errno;
    }
    FLeftover = RegisterLeftover(FFolder, FTempName);
    return 0;
}

void FileSave::RemoveTemporary() {
    if (!FTempName.empty() && FFolder >= 0) {
        ::unlinkat(FFolder, FTempName.c_str(), 0);
    }
    FTempName.clear();
    ForgetLeftover(FLeftover);
}

bool FileSave::OpenRegular(int fd, bool created) {
    FTarget = fd;
    FCreated = created;
    struct stat st {};
    ::fstat(fd, &st);
    const std::string opened = OpenedPath(fd, st);
    if (!opened.empty()) {
        std::string folder;
        SplitPath(opened, folder, FName);
        FFolder = OpenRetrying(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        FFolderPath = folder;
        FAppendOnly = FFolder >= 0 && AppendOnly(FFolder);
    }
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
    // An ACL the new file took from the folder's default one is not the old file's.
    if (::fremovexattr(to, "system.posix_acl_access") != 0 && errno != ENODATA &&
        errno != ENOTSUP) {
        return false;
    }
    // After the owner, which clears the set-id bits; before the ACL, which sets the group
    // bits from its mask.
    if (::fchmod(to, st.st_mode & 07777) != 0) {
        return false;
    }
    unsigned flags = 0;
    if (::ioctl(from, FS_IOC_GETFLAGS, &flags) == 0 && (flags & KeptInodeFlags) != 0) {
        unsigned newFlags = 0;
        if (::ioctl(to, FS_IOC_GETFLAGS, &newFlags) != 0) {
            return false;
        }
        newFlags = (newFlags & ~KeptInodeFlags) | (flags & KeptInodeFlags);
        if (::ioctl(to, FS_IOC_SETFLAGS, &newFlags) != 0) {
            return false;
        }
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
            const std::string name = HiddenName(FName, "");
            if (::linkat(AT_FDCWD, self.c_str(), FFolder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                FTempName = name;
                FLeftover = RegisterLeftover(FFolder, FTempName);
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
    ForgetLeftover(FLeftover);
    FCreated = false;
    // The new name durable too, not only the content.
    if (const int error = SyncFolder(FFolder); error != 0) {
        return Fail(error);
    }
    return true;
}

bool FileSave::WriteInPlace(std::string_view bytes) {
    // Gathered until the commit, in memory as long as it is small (a report, a document); a
    // long batch goes on in an unnamed temporary file, where memory would run out first.
    constexpr size_t InMemory = size_t{8} << 20;
    if (FSpool < 0 && FPending.size() + bytes.size() > InMemory) {
        const char* tmpdir = std::getenv("TMPDIR");
        const std::string folder = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
        FSpool = OpenRetrying(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (FSpool < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            std::string name = folder + "/.vorselin-XXXXXX";
            FSpool = ::mkostemp(name.data(), O_CLOEXEC);
            if (FSpool >= 0) {
                ::unlink(name.c_str());
            }
        }
        if (FSpool < 0) {
            // Kept in memory it would break the bound a long batch keeps.
            return Fail(errno, "временный файл в " + QFile::decodeName(folder.c_str()) +
                                   " (TMPDIR) не создан");
        }
        const std::string gathered = std::move(FPending);
        FPending.clear();
        FPending.shrink_to_fit();
        if (!WriteDirect(FSpool, gathered)) {
            return false;
        }
    }
    if (FSpool >= 0) {
        return WriteDirect(FSpool, bytes);
    }
    FPending.append(bytes);
    return true;
}

int FileSave::MakeCopy(int folder, int reader, off_t size, std::string& name) {
    int copy = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    int leftover = -1;
    if (copy < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        for (int attempt = 0; attempt < 100 && copy < 0; ++attempt) {
            name = HiddenName(FName, ".old");
            copy = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (copy < 0 && errno != EEXIST) {
                break;
            }
        }
        if (copy >= 0) {
            leftover = RegisterLeftover(folder, name);
        }
    }
    if (copy < 0) {
        name.clear();
        return errno;
    }
    int error = CopyContent(reader, copy, size);
    if (error == 0 && ::fdatasync(copy) != 0 && errno != EINVAL) {
        error = errno;
    }
    if (error == 0 && leftover < 0) {
        // Named only once whole, so that a copy found after a kill is the old content.
        const std::string self = "/proc/self/fd/" + std::to_string(copy);
        error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            name = HiddenName(FName, ".old");
            error = ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0
                        ? 0
                        : errno;
        }
    }
    if (error == 0) {
        error = SyncFolder(folder);
    }
    ForgetLeftover(leftover);
    if (error != 0) {
        if (!name.empty()) {
            ::unlinkat(folder, name.c_str(), 0);
            name.clear();
        }
        ::close(copy);
        return error;
    }
    FCopy = copy;
    return 0;
}

bool FileSave::KeepOldContent(off_t size) {
    // Read through the descriptor the file was opened by, whatever became of its name.
    int reader = OpenRetrying(("/proc/self/fd/" + std::to_string(FTarget)).c_str(),
                              O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (reader < 0) {
        return Fail(errno, "прежнее содержимое файла не прочитать, копия не сделана");
    }
    if (FName.empty()) {
        std::string folder;
        SplitPath(FPath, folder, FName);
    }
    int error = ENOENT;
    // Beside the file where its folder allows (and what is made there can go again), else in
    // the user's cache folder.
    if (FFolder >= 0 && !FAppendOnly) {
        error = MakeCopy(FFolder, reader, size, FCopyName);
        if (error == 0) {
            FCopyFolder = FFolder;
            FCopyPath = FFolderPath + "/" + FCopyName;
        }
    }
    if (error != 0) {
        std::string cache;
        const int folder = CacheFolder(cache);
        error = folder < 0 ? errno : MakeCopy(folder, reader, size, FCopyName);
        if (error == 0) {
            FCopyFolder = folder;
            FOwnCopyFolder = true;
            FCopyPath = cache + "/" + FCopyName;
        } else {
            if (folder >= 0) {
                ::close(folder);
            }
            ::close(reader);
            return Fail(error, "копия прежнего содержимого не сделана ни рядом с файлом, ни в " +
                                   QFile::decodeName(cache.c_str()));
        }
    }
    ::close(reader);
    return true;
}

void FileSave::DropCopy() {
    if (!FCopyName.empty() && FCopyFolder >= 0) {
        ::unlinkat(FCopyFolder, FCopyName.c_str(), 0);
    }
    FCopyName.clear();
    CloseQuietly(FCopy);
    if (FOwnCopyFolder) {
        CloseQuietly(FCopyFolder);
    }
    FCopyFolder = -1;
    FOwnCopyFolder = false;
}

int FileSave::WriteContent(off_t size) {
    int error = 0;
    if (FSpool >= 0) {
        error = CopyContent(FSpool, FTarget, size);
    } else {
        for (off_t at = 0; at < size && error == 0;) {
            const std::string_view part =
                std::string_view(FPending).substr(static_cast<size_t>(at));
            const ssize_t written = ::pwrite(FTarget, part.data(), part.size(), at);
            if (written > 0) {
                at += written;
            } else if (written == 0 || errno != EINTR) {
                error = written < 0 ? errno : EIO;
            }
        }
    }
    if (error == 0 && ::ftruncate(FTarget, size) != 0) {
        error = errno;
    }
    if (error == 0 && ::fdatasync(FTarget) != 0 && errno != EINVAL) {
        error = errno;
    }
    return error;
}

bool FileSave::CommitInPlace() {
    const off_t size =
        FSpool >= 0 ? ::lseek(FSpool, 0, SEEK_CUR) : static_cast<off_t>(FPending.size());
    if (size < 0) {
        return Fail(errno);
    }
    if (FTarget < 0) {
        // The new file of an append-only folder.
        FTarget = ::openat(FFolder, FName.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (FTarget < 0) {
            return Fail(errno);
        }
        FCreated = true;
    }
    // One save at a time: a second one into the same file waits for the end of this one.
    while (::flock(FTarget, LOCK_EX) != 0 && errno == EINTR) {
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
    // From here the ending signals wait: a copy once named is removed only by this save.
    const EndingSignalsHeld held;
    // The old content whole elsewhere before the first byte of it is overwritten.
    if (st.st_size > 0 && !KeepOldContent(st.st_size)) {
        return false;
    }
    const int error = WriteContent(size);
    if (error == 0) {
        DropCopy();
        FCreated = false;
        return true;
    }
    Fail(error);
    if (FCopy < 0) {
        (void)!::ftruncate(FTarget, 0); // nothing was there before
        return false;
    }
    int lost = CopyContent(FCopy, FTarget, st.st_size);
    if (lost == 0 && ::ftruncate(FTarget, st.st_size) != 0) {
        lost = errno;
    }
    if (lost == 0 && ::fdatasync(FTarget) != 0 && errno != EINVAL) {
        lost = errno;
    }
    if (lost == 0) {
        FError += "; прежнее содержимое файла восстановлено";
        DropCopy();
    } else {
        // Kept where it is, for the user to put back.
        FError += "; прежнее содержимое не восстановлено (" + SystemErrorText(lost) +
                  "), его копия: " + QFile::decodeName(FCopyPath.c_str());
        FCopyName.clear();
        DropCopy();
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
    if (ok && FTarget >= 0 && ::close(FTarget) != 0 && errno != EINTR) {
        FTarget = -1;
        ok = Fail(errno);
    }
    FTarget = -1;
    Cancel();
    return ok && !FFailed;
}

void FileSave::Cancel() {
    RemoveTemporary();
    DropCopy();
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
