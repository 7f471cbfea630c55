// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"
#include "platform/FileSavePosix.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// The way of a save that writes a new file beside the old one and renames it over it.
namespace vorselin::platform {

using namespace posix;

namespace {

// The inode flags that cp -a keeps, since it writes into the old file, and that an owner may
// set on a new one.
constexpr unsigned KeptInodeFlags = FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL | FS_COMPR_FL |
                                    FS_NOCOMP_FL | FS_NOCOW_FL | FS_SECRM_FL | FS_UNRM_FL;

} // namespace

bool FileSave::OpenNew() {
    // A new file: written beside its name and put in place when complete. The folder needs no
    // read permission (a drop box of mode 1733 takes new files).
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
    if (!FTempName.empty() && FFolder >= 0 && ::unlinkat(FFolder, FTempName.c_str(), 0) != 0 &&
        errno != ENOENT && FFailed) {
        FError += "; недописанный файл " + FolderEntry(FFolderPath, FTempName) +
                  " остался, удалить его не удалось: " + SystemErrorText(errno);
    }
    FTempName.clear();
    ForgetLeftover(FLeftover);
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

bool FileSave::CommitReplace() {
    // Complete on the disk before it takes the old file's name.
    if (::fdatasync(FTemporary) != 0 && errno != EINVAL) {
        return Fail(errno);
    }
    if (FTempName.empty()) {
        // An unnamed file gets a name of its own first; rename then replaces in one step.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = HiddenName(FName, "");
            const int error = LinkUnnamed(FTemporary, FFolder, name);
            if (error == 0) {
                FTempName = name;
                FLeftover = RegisterLeftover(FFolder, FTempName);
                break;
            }
            if (error != EEXIST) {
                return Fail(error);
            }
        }
        if (FTempName.empty()) {
            return Fail(EEXIST);
        }
    }
    if (FTarget >= 0 && !NamedThere(FFolder, FName, FTarget)) {
        // The file was put away and another put in its place meanwhile: that one stays.
        return FailWith("под этим именем уже другой файл (его подменили во время "
                        "сохранения); ничего не изменено");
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

} // namespace vorselin::platform
