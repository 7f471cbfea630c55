// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/BackgroundSave.h"
#include "WidgetTest.h"

#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace vorselin::app;
using testsupport::WidgetTest;

enum class Then {
    Cancel,  // the user cancels the save that waits
    Release, // the other program lets its lock go
};

struct HeldLockCase {
    const char* Name;
    Then What;
};

class HeldLock : public WidgetTest, public testing::WithParamInterface<HeldLockCase> {};

// A file that another program holds locked: the window goes on (its timers fire), a box says
// that the file is being saved, and the save ends as the user or the other program decides.
TEST_P(HeldLock, NeverStopsTheWindow) {
    const HeldLockCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("old") == 3);
    }
    // A second name: the file is written in place, under its lock.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(dir.filePath("other.txt")).constData()),
              0);
    int holder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_SH), 0);

    QWidget window;
    window.show();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    int ticksWhenShown = -1;
    const auto shown = WhenModal<QProgressDialog>([&](QProgressDialog& progress) {
        ticksWhenShown = ticks;
        EXPECT_EQ(progress.objectName(), "saveProgress");
        EXPECT_TRUE(progress.labelText().contains("report.txt"));
        if (c.What == Then::Cancel) {
            progress.findChild<QPushButton*>()->click();
        } else {
            ::close(holder);
            holder = -1;
        }
    });
    const SaveResult result = SaveInBackground(&window, path, "new");
    if (holder >= 0) {
        ::close(holder);
    }

    EXPECT_TRUE(*shown);
    EXPECT_GT(ticksWhenShown, 5);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    if (c.What == Then::Cancel) {
        EXPECT_TRUE(result.Cancelled);
        EXPECT_FALSE(result.Saved);
        EXPECT_EQ(f.readAll(), "old");
    } else {
        EXPECT_TRUE(result.Saved) << result.Error.toStdString();
        EXPECT_EQ(f.readAll(), "new");
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, HeldLock,
                         testing::Values(HeldLockCase{"Cancelled", Then::Cancel},
                                         HeldLockCase{"Released", Then::Release}),
                         [](const testing::TestParamInfo<HeldLockCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
