// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using vorselin::platform::FileSave;
using vorselin::platform::SystemErrorText;
using vorselin::platform::WriteParts;

// What fd gives until its end (or, for a descriptor that does not wait, until it has no more).
std::string ReadAll(int fd) {
    std::string got;
    char block[4096];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) {
        got.append(block, static_cast<size_t>(n));
    }
    return got;
}

enum class Target {
    NewFile,      // nothing there yet
    OldFile,      // a regular file, replaced
    Fifo,         // a FIFO with its reader
    FifoNoReader, // a FIFO nobody reads
    ReaderLeaves, // a FIFO whose reader goes away before the write
    DevNull,      // a device
    DiskFills,    // a regular file on a disk with room for part of the new one
};

struct SaveCase {
    const char* Name;
    Target Where;
    FileSave::Fifo Mode;
    int Error; // 0: saved
};

class Saving : public testing::TestWithParam<SaveCase> {
  protected:
    void TearDown() override {
        if (FReader >= 0) {
            ::close(FReader);
        }
        if (!FMounted.isEmpty()) {
            ::umount2(QFile::encodeName(FMounted).constData(), MNT_DETACH);
        }
    }

    QString MakeFifo() {
        const QString path = FDir.filePath("fifo");
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    void OpenReader(const QString& path) {
        FReader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(FReader, 0);
    }
    std::string ReadReader() { return ReadAll(FReader); }
    // A tmpfs of two pages (root only); empty where mounting is not permitted.
    QString SmallDisk() {
        const QString at = FDir.filePath("mnt");
        if (!QDir().mkpath(at) || ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0,
                                          "size=8k,mode=0755") != 0) {
            return {};
        }
        FMounted = at;
        return at;
    }

    QTemporaryDir FDir;
    int FReader = -1;
    QString FMounted;
};

ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_P(Saving, WritesAllOrTellsTheSystemsReason) {
    const SaveCase& c = GetParam();
    const QByteArray old("the file saved before\r\n");
    // Larger than the small disk, smaller than a pipe's buffer.
    std::string bytes;
    while (bytes.size() < 40000) {
        bytes += "Ворселин\r\n";
    }

    QString path = FDir.filePath("report.txt");
    switch (c.Where) {
    case Target::NewFile:
        break;
    case Target::OldFile: {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        break;
    }
    case Target::Fifo:
    case Target::ReaderLeaves:
        path = MakeFifo();
        ASSERT_NO_FATAL_FAILURE(OpenReader(path));
        break;
    case Target::FifoNoReader:
        path = MakeFifo();
        break;
    case Target::DevNull:
        path = "/dev/null";
        break;
    case Target::DiskFills: {
        const QString disk = SmallDisk();
        if (disk.isEmpty()) {
            GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        }
        path = disk + "/report.txt";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        break;
    }
    }
    const ino_t before = Inode(path);
    const QStringList entries =
        QDir(QFileInfo(path).path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);

    FileSave save(path);
    bool ok = save.Open(c.Mode);
    if (ok && c.Where == Target::ReaderLeaves) {
        ::close(FReader);
        FReader = -1;
    }
    ok = ok && save.Write(bytes);
    ok = ok && save.Commit();

    if (c.Error == 0) {
        ASSERT_TRUE(ok) << save.Error().toStdString();
        switch (c.Where) {
        case Target::NewFile:
        case Target::OldFile:
            EXPECT_EQ(Contents(path).toStdString(), bytes);
            // Replaced, not rewritten in place: a failure could not have hurt the old file.
            EXPECT_NE(Inode(path), before);
            break;
        case Target::Fifo:
            EXPECT_EQ(ReadReader(), bytes);
            EXPECT_EQ(Inode(path), before); // still the FIFO
            break;
        default:
            break;
        }
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(save.Error(), SystemErrorText(c.Error));
    if (c.Where == Target::DiskFills) {
        EXPECT_EQ(Contents(path), old);
        EXPECT_EQ(QDir(QFileInfo(path).path())
                      .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  entries);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Saving,
    testing::Values(SaveCase{"NewFile", Target::NewFile, FileSave::Fifo::Wait, 0},
                    SaveCase{"OldFile", Target::OldFile, FileSave::Fifo::NoWait, 0},
                    SaveCase{"Fifo", Target::Fifo, FileSave::Fifo::Wait, 0},
                    SaveCase{"FifoNoWait", Target::Fifo, FileSave::Fifo::NoWait, 0},
                    SaveCase{"FifoNoReader", Target::FifoNoReader, FileSave::Fifo::NoWait, ENXIO},
                    SaveCase{"ReaderLeaves", Target::ReaderLeaves, FileSave::Fifo::Wait, EPIPE},
                    SaveCase{"DevNull", Target::DevNull, FileSave::Fifo::Wait, 0},
                    SaveCase{"DiskFills", Target::DiskFills, FileSave::Fifo::Wait, ENOSPC}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.Name); });

// --- What the name is: links -----------------------------------------------------------------

constexpr uid_t Nobody = 65534; // a user and group of no files of ours

bool IsRoot() {
    return ::geteuid() == 0;
}

int Sysctl(const char* name) {
    QFile f(QString("/proc/sys/fs/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : -1;
}

int ProtectedSymlinks() {
    return Sysctl("protected_symlinks");
}

enum class Link {
    ToFile,          // a link to a regular file: the file gets the report, the link stays
    Dangling,        // a link to a name not there yet: the file is made there
    Loop,            // a -> b -> a
    ForeignInSticky, // another user's link in a sticky world-writable folder, to root's file
};

struct LinkCase {
    const char* Name;
    Link Kind;
    int Error; // 0: saved through the link
};

class Links : public testing::TestWithParam<LinkCase> {
  protected:
    QTemporaryDir FDir;
};

// The kernel follows the link and applies its refusals; the link itself is never replaced.
TEST_P(Links, AreFollowedByTheKernelAndKept) {
    const LinkCase& c = GetParam();
    const QByteArray old("the file saved before\r\n");
    const QByteArray bytes("Ворселин\r\n");
    const QString link = FDir.filePath("link");
    const QString target = FDir.filePath("target.txt");
    const auto makeLink = [](const QString& to, const QString& at) {
        return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) == 0;
    };
    switch (c.Kind) {
    case Link::ToFile:
    case Link::ForeignInSticky: {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        ASSERT_TRUE(makeLink(target, link));
        if (c.Kind == Link::ForeignInSticky) {
            if (!IsRoot() || ProtectedSymlinks() != 1) {
                GTEST_SKIP() << "needs root and fs.protected_symlinks = 1";
            }
            ASSERT_EQ(::chmod(QFile::encodeName(FDir.path()).constData(), 01777), 0);
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), Nobody, Nobody), 0);
        }
        break;
    }
    case Link::Dangling:
        ASSERT_TRUE(makeLink(target, link));
        break;
    case Link::Loop:
        ASSERT_TRUE(makeLink(FDir.filePath("other"), link));
        ASSERT_TRUE(makeLink(link, FDir.filePath("other")));
        break;
    }

    QString error;
    const bool saved = vorselin::platform::SaveBytes(link, bytes.toStdString(), error);
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link was replaced";
    if (c.Error == 0) {
        ASSERT_TRUE(saved) << error.toStdString();
        EXPECT_EQ(Contents(target), bytes);
    } else {
        EXPECT_FALSE(saved);
        EXPECT_EQ(error, SystemErrorText(c.Error));
        if (c.Kind == Link::ForeignInSticky) {
            EXPECT_EQ(Contents(target), old);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Links,
    testing::Values(LinkCase{"ToFile", Link::ToFile, 0}, LinkCase{"Dangling", Link::Dangling, 0},
                    LinkCase{"Loop", Link::Loop, ELOOP},
                    LinkCase{"ForeignInSticky", Link::ForeignInSticky, EACCES}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.Name); });

// Another user's file in a shared sticky folder is refused to root as the shell's > is refused.
TEST(ProtectedRegular, HoldsAsForTheShell) {
    if (!IsRoot() || Sysctl("protected_regular") < 1) {
        GTEST_SKIP() << "needs root and fs.protected_regular >= 1";
    }
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    const QString path = dir.filePath("theirs.txt");
    const QByteArray old("the file saved before\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
    QString error;
    EXPECT_FALSE(vorselin::platform::SaveBytes(path, "Ворселин\r\n", error));
    EXPECT_EQ(error, SystemErrorText(EACCES));
    EXPECT_EQ(Contents(path), old);
}

// --- Names of descriptors the program has ----------------------------------------------------

enum class Spelling { DevFd, ProcSelfFd, LinkToDevFd, DevStdoutClosedAtStart };

struct DescriptorCase {
    const char* Name;
    Spelling How;
    int Flags; // of the descriptor, besides O_CREAT
    int Error; // 0: written at the descriptor's position
};

class Descriptors : public testing::TestWithParam<DescriptorCase> {
  protected:
    void TearDown() override {
        if (FFd >= 0) {
            ::close(FFd);
        }
    }
    QTemporaryDir FDir;
    int FFd = -1;
};

// A name of an open descriptor is that descriptor: written where it stands, never truncated.
TEST_P(Descriptors, AreWrittenWhereTheyStand) {
    const DescriptorCase& c = GetParam();
    const QString file = FDir.filePath("f");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("old\n") == 4);
    }
    FFd = ::open(QFile::encodeName(file).constData(), c.Flags);
    ASSERT_GE(FFd, 0);
    if ((c.Flags & O_ACCMODE) != O_RDONLY) {
        ASSERT_EQ(::write(FFd, "before\n", 7), 7); // as a shell's "echo before" does
    }
    QString path;
    switch (c.How) {
    case Spelling::DevFd:
        path = QString("/dev/fd/%1").arg(FFd);
        break;
    case Spelling::ProcSelfFd:
        path = QString("/proc/self/fd/%1").arg(FFd);
        break;
    case Spelling::LinkToDevFd:
        path = FDir.filePath("out");
        ASSERT_EQ(::symlink(QString("/dev/fd/%1").arg(FFd).toUtf8().constData(),
                            QFile::encodeName(path).constData()),
                  0);
        break;
    case Spelling::DevStdoutClosedAtStart:
        path = "/dev/stdout";
        break;
    }
    FileSave target(path);
    if (c.How == Spelling::DevStdoutClosedAtStart) {
        target.SetClosedAtStart(2);
    }
    const bool ok = target.Open() && target.Write("report\n") && target.Commit();
    if (c.Error != 0) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(target.Error(), SystemErrorText(c.Error));
        return;
    }
    ASSERT_TRUE(ok) << target.Error().toStdString();
    ASSERT_EQ(::write(FFd, "after\n", 6), 6);
    const QByteArray expected =
        (c.Flags & O_APPEND) != 0 ? "old\nbefore\nreport\nafter\n" : "before\nreport\nafter\n";
    EXPECT_EQ(Contents(file), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, Descriptors,
    testing::Values(DescriptorCase{"DevFd", Spelling::DevFd, O_WRONLY | O_TRUNC, 0},
                    DescriptorCase{"ProcSelfFd", Spelling::ProcSelfFd, O_WRONLY | O_TRUNC, 0},
                    DescriptorCase{"Appending", Spelling::DevFd, O_WRONLY | O_APPEND, 0},
                    DescriptorCase{"LinkToDevFd", Spelling::LinkToDevFd, O_WRONLY | O_TRUNC, 0},
                    DescriptorCase{"ReadOnly", Spelling::DevFd, O_RDONLY, EBADF},
                    DescriptorCase{"ClosedAtStart", Spelling::DevStdoutClosedAtStart, O_WRONLY,
                                   EBADF}),
    [](const testing::TestParamInfo<DescriptorCase>& info) {
        return std::string(info.param.Name);
    });

// --- What the replaced file was ----------------------------------------------------------------

// getfacl's listing of a file, without its name.
QString AclOf(const QString& path) {
    QProcess getfacl;
    getfacl.start("getfacl", {"--omit-header", "--absolute-names", path});
    getfacl.waitForFinished(10000);
    return QString::fromUtf8(getfacl.readAllStandardOutput());
}

// SaveBytes as the user nobody (the test runs as root), in a child process of its own.
bool SavedByNobody(const QString& path, const QByteArray& bytes, QString& error,
                   const QString& cache = {}) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        QString text;
        if (!cache.isEmpty()) {
            qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        }
        const bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 &&
                        ::setuid(Nobody) == 0 &&
                        vorselin::platform::SaveBytes(path, bytes.toStdString(), text);
        const QByteArray report = ok ? QByteArray() : "failed:" + text.toUtf8();
        (void)!::write(channel[1], report.constData(), static_cast<size_t>(report.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    const QByteArray report = QByteArray::fromStdString(ReadAll(channel[0]));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (report.startsWith("failed:")) {
        error = QString::fromUtf8(report.mid(7));
        return false;
    }
    return true;
}

struct PropertyCase {
    const char* Name;
    mode_t Mode;             // of the old file
    uid_t Owner;             // of the old file; -1: the test's user
    bool AsNobody = false;   // saved by another, ordinary user
    const char* Acl = "";    // setfacl -m of the old file
    bool Xattr = false;      // user.vorselin="kept" on the old file
    bool HardLink = false;   // a second name of the old file
    bool SmallDisk = false;  // on a tmpfs of four pages, the old file holding two
    int NewBytes = 3000;     // of the new content
    int Error = 0;           // 0: saved
    mode_t Folder = 01777;   // the folder's mode where another user saves
    unsigned InodeFlags = 0; // chattr of the old file
};

unsigned InodeFlagsOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    unsigned flags = 0;
    if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        flags = 0;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return flags;
}

bool SetInodeFlags(const QString& path, unsigned flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    unsigned now = 0;
    const bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &now) == 0 &&
                    (now |= flags, ::ioctl(fd, FS_IOC_SETFLAGS, &now) == 0);
    if (fd >= 0) {
        ::close(fd);
    }
    return ok;
}

// Where a save keeps the old content when the file's folder cannot hold it: a folder of the
// test's own, with one for the user nobody in it.
class PrivateCache {
  public:
    PrivateCache() {
        ::chmod(QFile::encodeName(FDir.path()).constData(), 0755);
        const QByteArray nobody = QFile::encodeName(NobodysCache());
        ::mkdir(nobody.constData(), 0700);
        if (IsRoot()) {
            (void)!::chown(nobody.constData(), Nobody, Nobody);
        }
        FOld = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(FDir.path()));
    }
    ~PrivateCache() {
        if (FOld.isNull()) {
            qunsetenv("XDG_CACHE_HOME");
        } else {
            qputenv("XDG_CACHE_HOME", FOld);
        }
    }
    PrivateCache(const PrivateCache&) = delete;
    PrivateCache& operator=(const PrivateCache&) = delete;
    QString NobodysCache() const { return FDir.filePath("nobody"); }
    QString Path() const { return FDir.path(); }
    // What a save left in the program's cache folder.
    QStringList Left() const {
        return QDir(FDir.filePath("vorselin"))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) +
               QDir(NobodysCache() + "/vorselin")
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

  private:
    QTemporaryDir FDir;
    QByteArray FOld;
};

class Properties : public testing::TestWithParam<PropertyCase> {
  protected:
    void TearDown() override {
        if (!FMounted.isEmpty()) {
            ::umount2(QFile::encodeName(FMounted).constData(), MNT_DETACH);
        }
    }
    QTemporaryDir FDir;
    QString FMounted;
    PrivateCache FCache;
};

// The saved file keeps owner, group, mode, ACL, extended attributes and its other names; where
// the save is refused, or there is no room, the old content stays.
TEST_P(Properties, AreKeptByTheNewContent) {
    const PropertyCase& c = GetParam();
    const bool needsRoot =
        c.AsNobody || c.Owner != static_cast<uid_t>(-1) || c.SmallDisk || (c.Mode & 0200) == 0;
    if (needsRoot && !IsRoot()) {
        GTEST_SKIP() << "needs root (another user's file, a read-only file, a tmpfs)";
    }
    QString folder = FDir.path();
    if (c.SmallDisk) {
        folder = FDir.filePath("mnt");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                          "size=16k,mode=0755"),
                  0);
        FMounted = folder;
    }
    if (c.AsNobody) {
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    }
    const auto closeFolder = [&] {
        return !c.AsNobody || ::chmod(QFile::encodeName(folder).constData(), c.Folder) == 0;
    };
    const QString path = folder + "/report.txt";
    const QByteArray old(c.SmallDisk ? 6000 : 20, 'o');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    const QByteArray encoded = QFile::encodeName(path);
    if (c.Owner != static_cast<uid_t>(-1)) {
        ASSERT_EQ(::chown(encoded.constData(), c.Owner, c.Owner), 0);
    }
    ASSERT_EQ(::chmod(encoded.constData(), c.Mode), 0);
    if (*c.Acl != '\0') {
        QProcess setfacl;
        setfacl.start("setfacl", {"-m", c.Acl, path});
        if (!setfacl.waitForFinished(10000) || setfacl.exitCode() != 0) {
            GTEST_SKIP() << "setfacl (acl) is missing or the file system has no ACLs";
        }
    }
    if (c.Xattr && ::setxattr(encoded.constData(), "user.vorselin", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "the file system has no user extended attributes";
    }
    if (c.InodeFlags != 0 && !SetInodeFlags(path, c.InodeFlags)) {
        GTEST_SKIP() << "the file system keeps no such inode flags";
    }
    const QString second = folder + "/second-name.txt";
    if (c.HardLink) {
        ASSERT_EQ(::link(encoded.constData(), QFile::encodeName(second).constData()), 0);
    }
    ASSERT_TRUE(closeFolder());
    struct stat before {};
    ASSERT_EQ(::stat(encoded.constData(), &before), 0);
    const QString aclBefore = *c.Acl != '\0' ? AclOf(path) : QString();

    const QByteArray bytes(c.NewBytes, 'n');
    QString error;
    const bool saved = c.AsNobody ? SavedByNobody(path, bytes, error, FCache.NobodysCache())
                                  : vorselin::platform::SaveBytes(path, bytes.toStdString(), error);
    struct stat after {};
    ASSERT_EQ(::stat(encoded.constData(), &after), 0);
    if (c.Error != 0) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(error, SystemErrorText(c.Error));
        EXPECT_EQ(Contents(path), old);
    } else {
        ASSERT_TRUE(saved) << error.toStdString();
        EXPECT_EQ(Contents(path), bytes);
    }
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (*c.Acl != '\0') {
        EXPECT_EQ(AclOf(path), aclBefore);
    }
    if (c.Xattr) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(encoded.constData(), "user.vorselin", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
    if (c.InodeFlags != 0) {
        EXPECT_EQ(InodeFlagsOf(path) & c.InodeFlags, c.InodeFlags);
    }
    if (c.HardLink) {
        EXPECT_EQ(after.st_nlink, 2u);
        EXPECT_EQ(Contents(second), Contents(path));
    }
    // Nothing left beside it.
    QStringList expected{"report.txt"};
    if (c.HardLink) {
        expected << "second-name.txt";
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              expected);
    EXPECT_EQ(FCache.Left(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Files, Properties,
    testing::Values(PropertyCase{"Mode0640", 0640, static_cast<uid_t>(-1)},
                    PropertyCase{"ReadOnlyForRoot", 0444, static_cast<uid_t>(-1)},
                    PropertyCase{"AnotherUsersFileForRoot", 0600, Nobody},
                    PropertyCase{"Acl", 0640, static_cast<uid_t>(-1), false, "u:daemon:rw"},
                    PropertyCase{"ExtendedAttribute", 0644, static_cast<uid_t>(-1), false, "",
                                 true},
                    PropertyCase{"HardLink", 0644, static_cast<uid_t>(-1), false, "", false, true},
                    // Written in place, where three pages fit though not beside the old two; the
                    // room is checked first, so a disk too small keeps the old content.
                    PropertyCase{"HardLinkOnASmallDisk", 0644, static_cast<uid_t>(-1), false, "",
                                 false, true, true, 9000},
                    // Longer than is gathered in memory.
                    PropertyCase{"HardLinkLongContent", 0644, static_cast<uid_t>(-1), false, "",
                                 false, true, false, 20 << 20},
                    PropertyCase{"HardLinkOnAFullDisk", 0644, static_cast<uid_t>(-1), false, "",
                                 false, true, true, 20000, ENOSPC},
                    PropertyCase{"ReadOnlyForItsOwner", 0444, Nobody, true, "", false, false, false,
                                 3000, EACCES},
                    // The user may write it but not give the new one root's ownership: in place.
                    PropertyCase{"WritableFileOfAnotherUser", 0666, 0, true},
                    // No new file can be made beside it: in place, the old content kept in the
                    // user's cache folder meanwhile.
                    PropertyCase{"FolderNotWritable", 0644, Nobody, true, "", false, false, false,
                                 3000, 0, 0555},
                    // chattr +dA, as cp -a keeps them.
                    PropertyCase{"InodeFlags", 0644, static_cast<uid_t>(-1), false, "", false,
                                 false, false, 3000, 0, 01777, FS_NODUMP_FL | FS_NOATIME_FL}),
    [](const testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.Name); });

// --- New files --------------------------------------------------------------------------------

enum class Folder {
    Plain,      // the test's own folder
    DefaultAcl, // a folder with a default ACL
    DropBox,    // mode 1733, root's, saved into by nobody
    AppendOnly, // chattr +a
};

struct NewFileCase {
    const char* Name;
    Folder Where;
    mode_t Umask = 022;
    int NameBytes = 10;   // of the file's name
    bool OldFile = false; // a file of that name there already
};

class NewFiles : public testing::TestWithParam<NewFileCase> {
  protected:
    void TearDown() override {
        if (!FAppendOnly.isEmpty()) {
            const int fd = ::open(QFile::encodeName(FAppendOnly).constData(), O_RDONLY);
            unsigned flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~static_cast<unsigned>(FS_APPEND_FL);
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    QTemporaryDir FDir;
    QString FAppendOnly;
    PrivateCache FCache;
};

// A new file gets what the shell's > gives it, in folders that take new files, under any name
// the system takes; nothing else is left there.
TEST_P(NewFiles, AreMadeAsTheShellMakesThem) {
    const NewFileCase& c = GetParam();
    if ((c.Where == Folder::DropBox || c.Where == Folder::AppendOnly) && !IsRoot()) {
        GTEST_SKIP() << "needs root (a second user, chattr +a)";
    }
    const QString folder = FDir.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray encodedFolder = QFile::encodeName(folder);
    const QString path = folder + "/" + QString(c.NameBytes - 4, QChar('n')) + ".txt";
    const QString touched = folder + "/touched";
    const QByteArray old("the file saved before\r\n");
    if (c.OldFile) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    const mode_t umask = ::umask(c.Umask);
    QProcess touch;
    touch.start("touch", {touched});
    const bool touchedOk = touch.waitForFinished(10000) && touch.exitCode() == 0;
    switch (c.Where) {
    case Folder::Plain:
        break;
    case Folder::DefaultAcl: {
        QProcess setfacl;
        setfacl.start("setfacl", {"-d", "-m", "u::rw,g::r,o::-,u:daemon:rw", folder});
        if (!setfacl.waitForFinished(10000) || setfacl.exitCode() != 0) {
            ::umask(umask);
            GTEST_SKIP() << "setfacl (acl) is missing or the file system has no ACLs";
        }
        QFile::remove(touched);
        touch.start("touch", {touched});
        touch.waitForFinished(10000);
        break;
    }
    case Folder::DropBox:
        ASSERT_EQ(::chmod(QFile::encodeName(FDir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(encodedFolder.constData(), 01733), 0);
        break;
    case Folder::AppendOnly:
        if (!SetInodeFlags(folder, FS_APPEND_FL)) {
            ::umask(umask);
            GTEST_SKIP() << "the file system has no append-only folders";
        }
        FAppendOnly = folder;
        break;
    }
    ASSERT_TRUE(touchedOk);

    const QByteArray bytes("Ворселин\r\n");
    QString error;
    const bool saved = c.Where == Folder::DropBox
                           ? SavedByNobody(path, bytes, error, FCache.NobodysCache())
                           : vorselin::platform::SaveBytes(path, bytes.toStdString(), error);
    ::umask(umask);
    ASSERT_TRUE(saved) << error.toStdString();
    EXPECT_EQ(Contents(path), bytes);
    struct stat made {};
    struct stat reference {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &made), 0);
    ASSERT_EQ(::stat(QFile::encodeName(touched).constData(), &reference), 0);
    if (c.Where != Folder::DropBox) {
        EXPECT_EQ(made.st_mode, c.OldFile ? (S_IFREG | 0644) : reference.st_mode);
    }
    if (c.Where == Folder::DefaultAcl) {
        EXPECT_EQ(AclOf(path).section('\n', 0, -1), AclOf(touched));
    }
    if (c.Where != Folder::DropBox) {
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({QFileInfo(path).fileName(), "touched"}));
    }
    EXPECT_EQ(FCache.Left(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, NewFiles,
    testing::Values(NewFileCase{"Umask022", Folder::Plain},
                    NewFileCase{"Umask077", Folder::Plain, 077},
                    NewFileCase{"DefaultAcl", Folder::DefaultAcl, 077},
                    NewFileCase{"DropBox", Folder::DropBox},
                    // The longest name the system takes: a temporary name is no longer.
                    NewFileCase{"LongestName", Folder::Plain, 022, 255},
                    NewFileCase{"LongestNameReplaced", Folder::Plain, 022, 255, true},
                    NewFileCase{"AppendOnlyFolder", Folder::AppendOnly},
                    NewFileCase{"AppendOnlyFolderOldFile", Folder::AppendOnly, 022, 10, true}),
    [](const testing::TestParamInfo<NewFileCase>& info) { return std::string(info.param.Name); });

// --- Writes in place ---------------------------------------------------------------------------

enum class Trouble {
    FileSizeLimit, // ulimit -f below the new content
    Terminated,    // an ending signal while the old content is overwritten
    SecondSave,    // another save into the same file at the same time
};

struct InPlaceCase {
    const char* Name;
    Trouble What;
    bool HardLink;        // written in place; otherwise replaced
    int Signal = SIGTERM; // of Terminated
};

class InPlace : public testing::TestWithParam<InPlaceCase> {
  protected:
    QTemporaryDir FDir;
    PrivateCache FCache;
};

// A save in a child process of its own: its exit status, and its message through the pipe.
pid_t StartSave(const QString& path, const std::string& bytes, int channel, rlim_t sizeLimit) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN); // as the programs do
        const rlimit noCore{0, 0};  // SIGQUIT's
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit{sizeLimit, sizeLimit};
        if (sizeLimit != RLIM_INFINITY) {
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        QString error;
        const bool ok = vorselin::platform::SaveBytes(path, bytes, error);
        const QByteArray text = error.toUtf8();
        (void)!::write(channel, text.constData(), static_cast<size_t>(text.size()));
        ::_exit(ok ? 0 : 1);
    }
    return child;
}

// Old or new, always whole; a failure says the old content is back; no copy is left anywhere.
TEST_P(InPlace, KeepsTheOldContentUntilTheNewIsWhole) {
    const InPlaceCase& c = GetParam();
    const QString path = FDir.filePath("report.txt");
    const std::string old(3 << 20, 'o');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) &&
                    f.write(old.data(), static_cast<qint64>(old.size())) ==
                        static_cast<qint64>(old.size()));
    }
    if (c.HardLink) {
        ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                         QFile::encodeName(FDir.filePath("second-name.txt")).constData()),
                  0);
    }
    const QStringList entries =
        QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const std::string bytes(12 << 20, 'n');
    const std::string other(10 << 20, 'x');
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);

    const rlim_t limit = c.What == Trouble::FileSizeLimit ? 4 << 20 : RLIM_INFINITY;
    const pid_t first = StartSave(path, bytes, channel[1], limit);
    pid_t second = -1;
    if (c.What == Trouble::SecondSave) {
        second = StartSave(path, other, channel[1], RLIM_INFINITY);
    } else if (c.What == Trouble::Terminated) {
        // While it writes: after the gathering and the copy of the old content.
        ::usleep(15000);
        ::kill(first, c.Signal);
    }
    ::close(channel[1]);
    const QByteArray message = QByteArray::fromStdString(ReadAll(channel[0]));
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    if (second > 0) {
        int secondStatus = 0;
        ::waitpid(second, &secondStatus, 0);
        EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0);
    }

    const QByteArray now = Contents(path);
    switch (c.What) {
    case Trouble::FileSizeLimit:
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
        EXPECT_TRUE(QString::fromUtf8(message).startsWith(SystemErrorText(EFBIG)))
            << message.toStdString();
        EXPECT_TRUE(now.toStdString() == old);
        break;
    case Trouble::Terminated:
        // Ended by the signal, before or after the overwrite, never inside it.
        EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == c.Signal) ||
                    (WIFEXITED(status) && WEXITSTATUS(status) == 0));
        EXPECT_TRUE(now.toStdString() == old || now.toStdString() == bytes) << now.size();
        break;
    case Trouble::SecondSave:
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(now.toStdString() == bytes || now.toStdString() == other) << now.size();
        break;
    }
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              entries);
    EXPECT_EQ(FCache.Left(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, InPlace,
    testing::Values(InPlaceCase{"FileSizeLimit", Trouble::FileSizeLimit, true},
                    InPlaceCase{"FileSizeLimitReplaced", Trouble::FileSizeLimit, false},
                    InPlaceCase{"Terminated", Trouble::Terminated, true},
                    InPlaceCase{"TerminatedReplaced", Trouble::Terminated, false},
                    InPlaceCase{"Quit", Trouble::Terminated, true, SIGQUIT},
                    InPlaceCase{"HungUp", Trouble::Terminated, true, SIGHUP},
                    InPlaceCase{"SecondSave", Trouble::SecondSave, true}),
    [](const testing::TestParamInfo<InPlaceCase>& info) { return std::string(info.param.Name); });

// --- Other programs, other users, other places ------------------------------------------------

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Root saves a user's file in a folder of the user's, who swaps the folder with a link to a
// folder of root's again and again: whatever the name leads to, the user's file is written only
// where it is, and root's folder gets no file of theirs (the shell's > too writes root's file
// there, which stays root's).
TEST(SwappedFolder, NeverTakesAUsersFileIntoAnother) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root, to save a second user's file";
    }
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString home = dir.filePath("home");
    const QString roots = dir.filePath("roots");
    ASSERT_TRUE(QDir().mkpath(home + "/sub") && QDir().mkpath(roots));
    ASSERT_TRUE(WriteFile(home + "/sub/r.txt", "theirs") && WriteFile(roots + "/r.txt", "root's"));
    ASSERT_EQ(::symlink("../roots", QFile::encodeName(home + "/link").constData()), 0);
    for (const QString& path : {home, home + "/sub", home + "/sub/r.txt", home + "/link"}) {
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
    }

    // The user's loop, bounded in time.
    const QByteArray sub = QFile::encodeName(home + "/sub");
    const QByteArray link = QFile::encodeName(home + "/link");
    const pid_t swapper = ::fork();
    if (swapper == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) {
            ::_exit(2);
        }
        timespec start{};
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &start);
        do {
            ::renameat2(AT_FDCWD, sub.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE);
            ::clock_gettime(CLOCK_MONOTONIC, &now);
        } while (now.tv_sec - start.tv_sec < 2);
        ::_exit(0);
    }
    ASSERT_GT(swapper, 0);
    const QString path = home + "/sub/r.txt";
    int saves = 0;
    for (int status = 0; ::waitpid(swapper, &status, WNOHANG) == 0 && saves < 2000; ++saves) {
        QString error;
        vorselin::platform::SaveBytes(path, "new", error); // either file, or a refusal
    }
    int status = 0;
    ::waitpid(swapper, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "cannot become the second user";
    }

    EXPECT_GT(saves, 0);
    for (const QString& name : Entries(roots)) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(roots + "/" + name).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u) << name.toStdString() << " in root's folder is the user's";
    }
    EXPECT_EQ(Entries(roots), QStringList({"r.txt"}));
    // The user's folder is sub or link by now; either way it holds the user's file alone.
    const QString theirs = QFileInfo(home + "/sub").isSymLink() ? home + "/link" : home + "/sub";
    EXPECT_EQ(Entries(theirs), QStringList({"r.txt"}));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(theirs + "/r.txt").constData(), &st), 0);
    EXPECT_EQ(st.st_uid, Nobody);
}

enum class Refusal {
    LockHeld,            // another program holds a lock on the file
    Cancelled,           // and the user cancels the save that waits for it
    CacheIsALink,        // the cache folder is a link to a folder of another's
    CacheOfAnother,      // the cache folder belongs to another user
    FullTmpdir,          // TMPDIR has no room for a long content gathered there
    NewFileOverTheLimit, // a new file of an append-only folder meets ulimit -f
};

struct RefusalCase {
    const char* Name;
    Refusal Why;
    const char* Says; // what the message holds ("%1" the folder of the file)
    int Error = 0;    // and the system's reason
};

// Folders to save in, undone afterwards.
class SaveFolders : public testing::Test {
  protected:
    void TearDown() override {
        if (!FAppendOnly.isEmpty()) {
            unsigned flags = InodeFlagsOf(FAppendOnly) & ~static_cast<unsigned>(FS_APPEND_FL);
            const int fd = ::open(QFile::encodeName(FAppendOnly).constData(), O_RDONLY);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            ::close(fd);
        }
        if (!FMounted.isEmpty()) {
            ::umount2(QFile::encodeName(FMounted).constData(), MNT_DETACH);
        }
    }
    QTemporaryDir FDir;
    QTemporaryDir FElsewhere;
    QString FAppendOnly;
    QString FMounted;
    PrivateCache FCache;
};

class Refusals : public SaveFolders, public testing::WithParamInterface<RefusalCase> {};

// A save that cannot be done as it should says why, naming the place, and changes nothing: the
// file keeps its old content and no place gets a file of it.
TEST_P(Refusals, SayWhyAndChangeNothing) {
    const RefusalCase& c = GetParam();
    if (!IsRoot() && c.Why != Refusal::LockHeld && c.Why != Refusal::Cancelled) {
        GTEST_SKIP() << "needs root (chattr +a, another user's folder, a mount)";
    }
    const QString folder = FDir.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/report.txt";
    const QByteArray old("the file saved before\r\n");
    std::string bytes = "Ворселин\r\n";
    if (c.Why != Refusal::NewFileOverTheLimit) {
        ASSERT_TRUE(WriteFile(path, old));
    }
    const QByteArray cache = QFile::encodeName(FCache.Path() + "/vorselin");
    int holder = -1;
    std::atomic<bool> cancel{false};
    switch (c.Why) {
    case Refusal::Cancelled:
        cancel = true;
        [[fallthrough]];
    case Refusal::LockHeld:
        // A second name: written in place, under the lock.
        ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                         QFile::encodeName(folder + "/second.txt").constData()),
                  0);
        holder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(holder, LOCK_SH), 0);
        break;
    case Refusal::CacheIsALink:
    case Refusal::CacheOfAnother:
    case Refusal::NewFileOverTheLimit:
        if (c.Why == Refusal::CacheIsALink) {
            ASSERT_EQ(
                ::symlink(QFile::encodeName(FElsewhere.path()).constData(), cache.constData()), 0);
        } else if (c.Why == Refusal::CacheOfAnother) {
            ASSERT_EQ(::mkdir(cache.constData(), 0755), 0);
            ASSERT_EQ(::chown(cache.constData(), Nobody, Nobody), 0);
        }
        // No copy can be made beside the file: only the cache folder is left for it.
        if (!SetInodeFlags(folder, FS_APPEND_FL)) {
            GTEST_SKIP() << "the file system has no append-only folders";
        }
        FAppendOnly = folder;
        break;
    case Refusal::FullTmpdir: {
        ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                         QFile::encodeName(folder + "/second.txt").constData()),
                  0);
        const QString small = FDir.filePath("tmp");
        ASSERT_TRUE(QDir().mkpath(small));
        if (::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs";
        }
        FMounted = small;
        bytes.assign(9 << 20, 'n'); // gathered in TMPDIR
        break;
    }
    }
    const QStringList entries = Entries(folder);

    const QByteArray oldTmpdir = qgetenv("TMPDIR");
    if (!FMounted.isEmpty()) {
        qputenv("TMPDIR", QFile::encodeName(FMounted));
    }
    rlimit unlimited{};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    const auto fileSizeSignal = ::signal(SIGXFSZ, SIG_IGN);
    if (c.Why == Refusal::NewFileOverTheLimit) {
        const rlimit small{4, unlimited.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    FileSave file(path);
    file.SetCancelFlag(&cancel);
    const bool saved = file.Open() && file.Write(bytes) && file.Commit();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    ::signal(SIGXFSZ, fileSizeSignal);
    qputenv("TMPDIR", oldTmpdir);
    if (holder >= 0) {
        ::close(holder);
    }

    EXPECT_FALSE(saved);
    EXPECT_TRUE(file.Error().contains(QString::fromUtf8(c.Says).arg(folder)))
        << file.Error().toStdString();
    if (c.Error != 0) {
        EXPECT_TRUE(file.Error().contains(SystemErrorText(c.Error))) << file.Error().toStdString();
    }
    if (c.Why == Refusal::NewFileOverTheLimit) {
        // The one thing left, which nobody can remove: empty, and named.
        EXPECT_EQ(Entries(folder), QStringList({"report.txt"}));
        EXPECT_EQ(Contents(path), QByteArray());
    } else {
        EXPECT_EQ(Entries(folder), entries);
        EXPECT_EQ(Contents(path), old);
    }
    EXPECT_EQ(Entries(FElsewhere.path()), QStringList());
    EXPECT_EQ(FCache.Left(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    testing::Values(RefusalCase{"LockHeld", Refusal::LockHeld, "файл занят"},
                    RefusalCase{"Cancelled", Refusal::Cancelled, "сохранение отменено"},
                    RefusalCase{"CacheIsALink", Refusal::CacheIsALink, "это не папка, а ссылка"},
                    RefusalCase{"CacheOfAnother", Refusal::CacheOfAnother,
                                "папка принадлежит другому пользователю"},
                    RefusalCase{"FullTmpdir", Refusal::FullTmpdir, "(TMPDIR) не записан", ENOSPC},
                    RefusalCase{"NewFileOverTheLimit", Refusal::NewFileOverTheLimit,
                                "пустой файл «%1/report.txt» остался", EFBIG}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.Name); });

enum class CopyPlace {
    Beside,  // the file's folder
    InCache, // the cache folder, where the file's folder is append-only
};

struct EarlierCopyCase {
    const char* Name;
    CopyPlace Where;
};

class EarlierCopies : public SaveFolders, public testing::WithParamInterface<EarlierCopyCase> {};

// A copy of the old content that a killed save left is told of where it is, with what to do,
// and kept; a copy in the cache folder tells by its name whose it is.
TEST_P(EarlierCopies, AreToldOfAndKept) {
    const EarlierCopyCase& c = GetParam();
    if (c.Where == CopyPlace::InCache && !IsRoot()) {
        GTEST_SKIP() << "needs root (chattr +a)";
    }
    const QString folder = FDir.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/report.txt";
    const QByteArray old("the file saved before\r\n");
    ASSERT_TRUE(WriteFile(path, old));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(folder + "/second.txt").constData()),
              0);
    QString left;
    if (c.Where == CopyPlace::Beside) {
        left = folder + "/.report.txt.AbCdEf12.old";
    } else {
        ASSERT_TRUE(QDir().mkpath(FCache.Path() + "/vorselin"));
        const QString whose = QFileInfo(path).canonicalFilePath().replace('/', '%');
        left = FCache.Path() + "/vorselin/." + whose + ".AbCdEf12.old";
    }
    ASSERT_TRUE(WriteFile(left, old));
    // Not copies of it: another file's, and a part of one.
    ASSERT_TRUE(WriteFile(folder + "/.other.txt.AbCdEf12.old", old));
    ASSERT_TRUE(WriteFile(folder + "/.report.txt.AbCdEf12", "part"));
    if (c.Where == CopyPlace::InCache) {
        if (!SetInodeFlags(folder, FS_APPEND_FL)) {
            GTEST_SKIP() << "the file system has no append-only folders";
        }
        FAppendOnly = folder;
    }
    const QStringList entries = Entries(folder);

    FileSave file(path);
    ASSERT_TRUE(file.Open() && file.Write("Ворселин\r\n") && file.Commit())
        << file.Error().toStdString();
    EXPECT_EQ(Contents(path), QByteArray("Ворселин\r\n"));
    EXPECT_EQ(file.Notice(),
              "копия прежнего содержимого файла «" + path +
                  "», оставленная прерванным сохранением: «" + left +
                  "»; если файл испорчен, скопируйте её на его место, иначе удалите её");
    EXPECT_EQ(Contents(left), old);
    EXPECT_EQ(Entries(folder), entries);
}

INSTANTIATE_TEST_SUITE_P(Places, EarlierCopies,
                         testing::Values(EarlierCopyCase{"Beside", CopyPlace::Beside},
                                         EarlierCopyCase{"InCache", CopyPlace::InCache}),
                         [](const testing::TestParamInfo<EarlierCopyCase>& info) {
                             return std::string(info.param.Name);
                         });

// Where a file system has no unnamed files (FUSE, NFS), a copy of the old content has a name
// while it is made: killed at any moment, a save leaves the file old or new, every copy named
// .old whole, and only part-files without that name otherwise.
TEST(NoUnnamedFiles, LeaveNoHalfCopyNamedOld) {
    if (!IsRoot() || QStandardPaths::findExecutable("bindfs").isEmpty() ||
        ::access("/dev/fuse", R_OK | W_OK) != 0) {
        GTEST_SKIP() << "needs root, bindfs and /dev/fuse";
    }
    QTemporaryDir under;
    QTemporaryDir over;
    QProcess bindfs;
    bindfs.start("bindfs", {under.path(), over.path()});
    if (!bindfs.waitForFinished(10000) || bindfs.exitCode() != 0) {
        GTEST_SKIP() << "bindfs cannot mount here: " << bindfs.readAllStandardError().toStdString();
    }
    const auto unmount = qScopeGuard([&] {
        QProcess::execute("fusermount", {"-u", "-z", over.path()});
        ::umount2(QFile::encodeName(over.path()).constData(), MNT_DETACH);
    });
    const QString path = over.filePath("report.txt");
    const std::string old(16 << 20, 'o');
    const std::string bytes("Ворселин\r\n");
    for (int round = 0; round < 10; ++round) {
        for (const QString& name : Entries(over.path())) {
            QFile::remove(over.filePath(name));
        }
        ASSERT_TRUE(WriteFile(path, QByteArray::fromStdString(old)));
        // A second name: written in place, the old content copied first.
        ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                         QFile::encodeName(over.filePath("second.txt")).constData()),
                  0);
        const pid_t child = ::fork();
        if (child == 0) {
            QString error;
            ::_exit(vorselin::platform::SaveBytes(path, bytes, error) ? 0 : 1);
        }
        ::usleep(static_cast<useconds_t>(3000 + round * 10000)); // through the copy and past it
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const QByteArray now = Contents(path);
        EXPECT_TRUE(now.toStdString() == old || now.toStdString() == bytes) << now.size();
        for (const QString& name : Entries(over.path())) {
            if (name.endsWith(".old")) {
                EXPECT_TRUE(Contents(over.filePath(name)).toStdString() == old)
                    << name.toStdString() << " is not the whole old content, round " << round;
            }
        }
    }
}

// A write interrupted by a signal part-way through a part goes on from the byte it stopped at:
// the reader of a pipe that keeps filling gets every part whole and in order.
TEST(WriteParts, GoOnWhereAnInterruptedWriteStopped) {
    std::vector<std::string> parts;
    std::string expected;
    for (int i = 0; i < 48; ++i) {
        parts.emplace_back(i % 7 == 3 ? 0 : 1 + (i * 104729) % (3 << 20), char('a' + i % 26));
        expected += parts.back();
    }
    const std::vector<std::string_view> views(parts.begin(), parts.end());

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    struct sigaction quiet {};
    quiet.sa_handler = [](int) {};
    struct sigaction old {};
    ASSERT_EQ(::sigaction(SIGALRM, &quiet, &old), 0); // no SA_RESTART: writes return early
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ::pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    std::string got;
    std::thread reader([&] {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) {
            got.append(buffer, static_cast<size_t>(n));
        }
    });
    ::pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
    itimerval every{{0, 200}, {0, 200}};
    ::setitimer(ITIMER_REAL, &every, nullptr);
    const int error = WriteParts(fds[1], views);
    itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    ::sigaction(SIGALRM, &old, nullptr);

    EXPECT_EQ(error, 0);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);

    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    EXPECT_EQ(WriteParts(full, views), ENOSPC);
    EXPECT_EQ(WriteParts(full, {}), 0);
    ::close(full);
}

} // namespace
