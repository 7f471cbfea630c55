// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// Hostile but plausible use of the window: many new calculations in a row, and saving onto
// a file that cannot be written for reasons outside the program (read-only, locked, a full
// disk). The folder that is missing, a folder in the way and a file as a folder are covered
// with the save command itself in DocumentCommandsTest.
#include "WidgetTest.h"

#include "platform/FileSave.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace testsupport;
using namespace vorselin::app;

class ManyCalculations : public WidgetTest {
  protected:
    // One whole new calculation as the user runs it: the command, the dialog, a date typed.
    void Calculate(const QString& typed) {
        const auto typedIn = TypeDateAndEnter(typed);
        form.NewReport();
        ASSERT_TRUE(*typedIn);
        ASSERT_TRUE(form.ReportView()->isVisible());
        QApplication::processEvents(); // painted, as the user sees it
    }

    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
};

TEST_F(ManyCalculations, AHundredInARowKeepTheMemoryFlat) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    const QStringList dates = {"29.12.1975", "01.01.1998", "9.9.9999",   "31.02.1990",
                               "1.1.1890",   "15.06.2000", "28.02.1964", "30.11.1931",
                               "12.03.1980", "29.02.2024"};
    // Warm-up: Qt's font, glyph and format caches fill on the first reports.
    for (const QString& d : dates) {
        ASSERT_NO_FATAL_FAILURE(Calculate(d));
    }
    const size_t heapBefore = HeapInUse();
    const int charsBefore = form.ReportView()->document()->characterCount();
    const int blocksBefore = form.ReportView()->document()->blockCount();

    for (int i = 0; i < 100; ++i) {
        ASSERT_NO_FATAL_FAILURE(Calculate(dates[i % dates.size()]));
    }

    // The same last date: the same report, nothing left over from the 100 before it.
    EXPECT_EQ(form.ReportView()->document()->characterCount(), charsBefore);
    EXPECT_EQ(form.ReportView()->document()->blockCount(), blocksBefore);
    // A report kept per calculation would be some 100 kB each; allow a little for caches.
    const size_t heapAfter = HeapInUse();
    EXPECT_LT(heapAfter, heapBefore + 256 * 1024)
        << "heap grew from " << heapBefore << " to " << heapAfter << " bytes";
}

// --- Saving onto a file the system will not let us replace ---------------------------------

// The file system's flags of a file (chattr); false where they cannot be set.
bool SetImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

enum class Fault { ReadOnly, Locked, DiskFull, DiskFills };

struct FaultCase {
    const char* name;
    Fault fault;
    bool rtf;
    int reason = 0; // the system's error shown, where the disk is a tmpfs of the test's
};

class SaveFault : public WidgetTest, public ::testing::WithParamInterface<FaultCase> {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        const auto typed = TypeDateAndEnter(QStringLiteral("29.12.1975"));
        form.NewReport();
        ASSERT_TRUE(*typed);
        ASSERT_FALSE(form.IsEmpty());
    }

    void TearDown() override {
        if (!FLocked.isEmpty()) {
            SetImmutable(FLocked, false);
        }
        if (!FMounted.isEmpty()) {
            ::umount2(QFile::encodeName(FMounted).constData(), MNT_DETACH);
        }
        if (FLimited) {
            ::setrlimit(RLIMIT_FSIZE, &FOldLimit);
            std::signal(SIGXFSZ, SIG_DFL);
        }
        WidgetTest::TearDown();
    }

    // A small tmpfs of its own (root only); empty when mounting is not permitted here.
    QString MountTmpfs(const char* options) {
        const QString at = dir.filePath(QStringLiteral("mnt"));
        if (!QDir().mkpath(at) ||
            ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0, options) != 0) {
            return {};
        }
        FMounted = at;
        return at;
    }

    // Puts the old file in place and the fault around it; false when that failed, or with a
    // reason to skip in FSkip when the fault cannot be made here.
    bool Arrange(Fault fault, QString& path, const QByteArray& old) {
        switch (fault) {
        case Fault::ReadOnly:
            if (::geteuid() != 0) {
                // A read-only file in a folder one may write to.
                path = dir.filePath(QStringLiteral("report.txt"));
                if (!WriteAll(path, old) || !QFile::setPermissions(path, QFile::ReadOwner))
                    return false;
                return true; // EACCES
            } else {
                // Root writes any file, so the whole file system is read-only.
                const QString at = MountTmpfs("size=64k,mode=0755");
                if (at.isEmpty()) {
                    FSkip = "mounting a tmpfs is not permitted here";
                    return false;
                }
                path = at + QStringLiteral("/report.txt");
                if (!WriteAll(path, old) ||
                    ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs",
                            MS_REMOUNT | MS_RDONLY, "size=64k") != 0) {
                    FSkip = "a tmpfs cannot be made read-only here";
                    return false;
                }
                return true; // EROFS
            }
        case Fault::Locked:
            // Linux has no lock that stops a replacement; the immutable flag does (chattr +i).
            path = dir.filePath(QStringLiteral("report.txt"));
            if (!WriteAll(path, old) || !SetImmutable(path, true)) {
                FSkip = "the immutable flag cannot be set here (needs root on ext4 or similar)";
                return false;
            }
            FLocked = path;
            return true; // EPERM on rename
        case Fault::DiskFull:
        case Fault::DiskFills: {
            // A disk of one page that the old file fills, or of two that leave room for part
            // of the new file; else a file size limit (EFBIG), which fails the write the same
            // way and needs no privilege.
            const QString at =
                MountTmpfs(fault == Fault::DiskFull ? "size=4k,mode=0755" : "size=8k,mode=0755");
            if (!at.isEmpty()) {
                path = at + QStringLiteral("/report.txt");
                return WriteAll(path, old); // ENOSPC
            }
            path = dir.filePath(QStringLiteral("report.txt"));
            if (!WriteAll(path, old))
                return false;
            ::getrlimit(RLIMIT_FSIZE, &FOldLimit);
            rlimit small = FOldLimit;
            small.rlim_cur = 1024;
            std::signal(SIGXFSZ, SIG_IGN);
            FLimited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
            return FLimited; // EFBIG
        }
        }
        return false;
    }

    QTemporaryDir dir;
    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
    QString FSkip;
    QString FLocked;
    QString FMounted;
    bool FLimited = false;
    rlimit FOldLimit{};
};

TEST_P(SaveFault, ShowsTheErrorAndLeavesTheOldFileAsItWas) {
    const FaultCase c = GetParam();
    const QByteArray old("the report saved before\r\n");
    QString path;
    const bool arranged = Arrange(c.fault, path, old);
    if (!FSkip.isEmpty()) {
        GTEST_SKIP() << FSkip.toStdString();
    }
    ASSERT_TRUE(arranged) << "could not arrange the fault";
    const QDir folder = QFileInfo(path).dir();
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString before = form.ReportView()->document()->toHtml();

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    const auto shown = WhenModal<QMessageBox>([&](QMessageBox& m) {
        icon = m.icon();
        text = m.text();
        m.button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(
        form.SaveReport(path, c.rtf ? vorselin::FileFormat::Rtf : vorselin::FileFormat::Text))
        << "the save reported success";

    EXPECT_TRUE(*shown) << "no error was shown";
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    // The system's reason (Qt's words or strerror's) below the file name.
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.size() >= 2 && !lines[1].trimmed().isEmpty()) << text.toStdString();
    if (c.reason != 0 && !FMounted.isEmpty()) {
        EXPECT_EQ(lines.value(1), vorselin::platform::SystemErrorText(c.reason));
    }
    EXPECT_EQ(ReadAll(path), old) << "the file saved before was changed";
    // No half-written temporary file is left beside it.
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
    EXPECT_EQ(form.ReportView()->document()->toHtml(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFault,
    ::testing::Values(FaultCase{"ReadOnlyText", Fault::ReadOnly, false},
                      FaultCase{"ReadOnlyRtf", Fault::ReadOnly, true},
                      FaultCase{"LockedText", Fault::Locked, false},
                      FaultCase{"DiskFullText", Fault::DiskFull, false, ENOSPC},
                      FaultCase{"DiskFullRtf", Fault::DiskFull, true, ENOSPC},
                      // The report's RTF is larger than the room left.
                      FaultCase{"DiskFillsRtf", Fault::DiskFills, true, ENOSPC}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
