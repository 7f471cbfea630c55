// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/NoDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

using vorselin::app::NoDisplayMessage;

struct NoDisplayCase {
    const char* Name;
    const char* Program;     // the built window, or the script that builds and starts it
    QStringList Set;         // NAME=value pairs over an environment without any display
    bool InCheckout = false; // names scripts/report, which builds the command line there
};

// An ssh session or a server: one line that says what is wrong and where to go, exit 1, and no
// abort (a core dump) on the way.
class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLineAndExitsWithOne) {
    const NoDisplayCase& c = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(name);
    }
    for (const QString& pair : c.Set) {
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(c.Program, {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray());
    QString expected = NoDisplayMessage() + '\n';
    if (c.InCheckout) {
        expected.replace(QStringLiteral("vorselin-report"), QStringLiteral("scripts/report"));
    }
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplay,
    ::testing::Values(NoDisplayCase{"NoDisplaySet", VORSELIN_APP_EXE, {}},
                      // Set, but no X server listens there (a stale ssh forwarding).
                      NoDisplayCase{"DisplayNobodyServes", VORSELIN_APP_EXE, {"DISPLAY=:4093"}},
                      NoDisplayCase{"XcbAskedFor", VORSELIN_APP_EXE, {"QT_QPA_PLATFORM=xcb"}},
                      NoDisplayCase{"RunScript", VORSELIN_SOURCE_DIR "/scripts/run", {}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
