// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using vorselin::platform::FileSave;
using vorselin::platform::SystemErrorText;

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
    std::string ReadReader() {
        std::string got;
        char block[4096];
        for (ssize_t n; (n = ::read(FReader, block, sizeof block)) > 0;) {
            got.append(block, static_cast<size_t>(n));
        }
        return got;
    }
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

} // namespace
