// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"
#include "platform/FileSavePosix.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The way of a save that writes into the old file itself: the content gathered first, the old
// content kept elsewhere until the new one is whole.
namespace vorselin::platform {

using namespace posix;

namespace {

std::string TmpdirName() {
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
}

QString InTmpdir(const std::string& folder) {
    return "временный файл в " + QFile::decodeName(folder.c_str()) + " (TMPDIR)";
}

// A write into TMPDIR that failed: named as such, but for the size limit, which is the
// program's whatever the file (and which the file itself would meet too).
QString SpoolFailed(int error) {
    return error == EFBIG ? QString() : InTmpdir(TmpdirName()) + " не записан";
}

// The name a copy of path's old content has in the cache folder: the whole path, each / as %,
// so that a person can tell whose it is.
std::string CacheStem(int folder, const std::string& folderPath, const std::string& name) {
    std::error_code error;
    std::string path =
        folder >= 0
            ? std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folder), error)
                  .native()
            : std::string();
    if (error || path.empty() || path.front() != '/') {
        path = folderPath;
    }
    if (path != "/") {
        path += '/';
    }
    path += name;
    std::replace(path.begin(), path.end(), '/', '%');
    return path;
}

} // namespace

bool FileSave::WriteInPlace(std::string_view bytes) {
    // Gathered until the commit, in memory as long as it is small (a report, a document); a
    // long batch goes on in an unnamed temporary file, where memory would run out first.
    constexpr size_t InMemory = size_t{8} << 20;
    if (FSpool < 0 && FPending.size() + bytes.size() > InMemory) {
        const std::string folder = TmpdirName();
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
            return Fail(errno, InTmpdir(folder) + " не создан");
        }
        const std::string gathered = std::move(FPending);
        FPending.clear();
        FPending.shrink_to_fit();
        const std::string_view all = gathered;
        if (const int error = WriteParts(FSpool, std::span(&all, 1)); error != 0) {
            return Fail(error, SpoolFailed(error));
        }
    }
    if (FSpool >= 0) {
        // A full TMPDIR is not a full disk under the file.
        const int error = WriteParts(FSpool, std::span(&bytes, 1));
        return error == 0 || Fail(error, SpoolFailed(error));
    }
    FPending.append(bytes);
    return true;
}

int FileSave::MakeCopy(int folder, const std::string& stem, int reader, off_t size,
                       std::string& name) {
    // Named .old only once whole and on the disk, so that every such copy is the old content;
    // a part has a name without it (where a file system has no unnamed files).
    std::string part;
    int copy = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    int leftover = -1;
    if (copy < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        for (int attempt = 0; attempt < 100 && copy < 0; ++attempt) {
            part = HiddenName(stem, "");
            copy = ::openat(folder, part.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (copy < 0 && errno != EEXIST) {
                break;
            }
        }
        if (copy >= 0) {
            leftover = RegisterLeftover(folder, part);
        } else {
            part.clear();
        }
    }
    if (copy < 0) {
        name.clear();
        return errno;
    }
    int error = CopyContent(reader, copy, size);
    struct stat file {};
    if (folder == FFolder && ::fstat(FTarget, &file) == 0 && file.st_uid != ::geteuid()) {
        // Beside the file, the copy is its owner's, who may have to put it back; elsewhere
        // (this user's cache folder) it stays this user's.
        (void)!::fchown(copy, file.st_uid, file.st_gid);
    }
    if (error == 0 && ::fdatasync(copy) != 0 && errno != EINVAL) {
        error = errno;
    }
    for (int attempt = 0; attempt < 100 && error == 0; ++attempt) {
        name = HiddenName(stem, ".old");
        error =
            part.empty() ? LinkUnnamed(copy, folder, name) : RenameNoReplace(folder, part, name);
        if (error == 0) {
            part.clear();
            break;
        }
        name.clear();
        error = error == EEXIST ? 0 : error;
    }
    if (error == 0 && name.empty()) {
        error = EEXIST;
    }
    if (error == 0) {
        error = SyncFolder(folder);
    }
    if (!part.empty()) {
        ::unlinkat(folder, part.c_str(), 0);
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

void FileSave::NoteEarlierCopies(int folder, const std::string& folderPath,
                                 const std::string& prefix) {
    // Held under the file's lock, no save of the same file is under way: a copy there is one
    // that a killed save left, and the user is told where it is rather than left to find it.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* list = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (list == nullptr) {
        if (fd >= 0) {
            ::close(fd);
        }
        return;
    }
    constexpr std::string_view Tail = ".old";
    while (const dirent* entry = ::readdir(list)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + RandomLength + Tail.size() ||
            !name.starts_with(prefix) || !name.ends_with(Tail) || name == FCopyName) {
            continue;
        }
        struct stat st {};
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode)) {
            continue;
        }
        if (!FNotice.isEmpty()) {
            FNotice += '\n';
        }
        FNotice +=
            "копия прежнего содержимого файла «" + QFile::decodeName(FPath.c_str()) +
            "», оставленная прерванным сохранением: " + FolderEntry(folderPath, std::string(name)) +
            "; если файл испорчен, скопируйте её на его место, иначе удалите её";
    }
    ::closedir(list);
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
    if (FFolder >= 0) {
        NoteEarlierCopies(FFolder, FFolderPath, HiddenPrefix(FName, ".old"));
    }
    const std::string stem = CacheStem(FFolder, FFolderPath, FName);
    std::string cache;
    std::string why;
    int folder = CacheFolder(cache, why, false); // looked into where it is there already
    if (folder >= 0) {
        NoteEarlierCopies(folder, cache, HiddenPrefix(stem, ".old"));
    }
    // Beside the file where its folder allows (and what is made there can go again), else in
    // the user's own cache folder.
    QString beside = "папка файла не известна";
    if (FFolder >= 0 && !FAppendOnly) {
        const int error = MakeCopy(FFolder, FName, reader, size, FCopyName);
        if (error == 0) {
            FCopyFolder = FFolder;
            FCopyPath = FFolderPath == "." ? FCopyName : FFolderPath + "/" + FCopyName;
            ::close(reader);
            if (folder >= 0) {
                ::close(folder);
            }
            return true;
        }
        beside = SystemErrorText(error);
    } else if (FAppendOnly) {
        beside = "из папки «только для добавления» её было бы не удалить";
    }
    if (folder < 0) {
        why.clear();
        folder = CacheFolder(cache, why, true);
    }
    const int error = folder < 0 ? errno : MakeCopy(folder, stem, reader, size, FCopyName);
    ::close(reader);
    if (error == 0 && folder >= 0) {
        FCopyFolder = folder;
        FOwnCopyFolder = true;
        FCopyPath = cache + "/" + FCopyName;
        return true;
    }
    if (folder >= 0) {
        ::close(folder);
    }
    // Both places and both reasons: the one beside the file may be what the user can mend.
    return FailWith("копия прежнего содержимого не сделана: рядом с файлом — " + beside + "; в " +
                    QFile::decodeName(cache.c_str()) + " — " +
                    (why.empty() || folder >= 0 ? SystemErrorText(error) : QString::fromUtf8(why)));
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
    if (const int error = LockForSaving(FTarget, FCancel); error != 0) {
        return error == EWOULDBLOCK
                   ? FailWith(QString("файл занят: другая программа держит его блокировку дольше "
                                      "%1 с; он оставлен как был")
                                  .arg(LockWaitMs / 1000))
               : error == ECANCELED ? FailWith("сохранение отменено; файл оставлен как был")
                                    : Fail(error);
    }
    struct stat st {};
    if (::fstat(FTarget, &st) != 0) {
        return Fail(errno);
    }
    // The room first: a disk that fills half-way would leave neither the old file nor the new.
    if (const int error = ReserveRoom(FTarget, st, size); error != 0) {
        return Fail(error);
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

} // namespace vorselin::platform
