// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/DocumentExport.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace testsupport;

// The command line writes, for the same date and today, exactly the file that the desktop
// program's save writes.
class CliParity : public WidgetTest, public ::testing::WithParamInterface<const char*> {
  protected:
    QByteArray RunCli(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LANG", "ru_RU.UTF-8");
        env.insert("LC_ALL", "ru_RU.UTF-8");
        p.setProcessEnvironment(env);
        p.start(VORSELIN_REPORT_EXE, QStringList{"--today", "2024-03-15"} + args);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

    TOKBottomDlg dialog;
    TForm1 form{dialog, FixedClock()};
};

TEST_P(CliParity, SameTextAndRtfAsTheDesktopSave) {
    if (QString(VORSELIN_REPORT_EXE).isEmpty()) {
        GTEST_SKIP() << "built without the command line";
    }
    TypeDateAndEnter(GetParam());
    form.N1Click();
    ASSERT_FALSE(form.IsEmpty());
    const QTextDocument& doc = *form.OutMemo->document();

    QTemporaryDir dir;
    const QString txt = dir.filePath("r.txt");
    const QString rtf = dir.filePath("r.rtf");
    RunCli({"-o", txt, "--", GetParam()});
    RunCli({"--format", "rtf", "-o", rtf, "--", GetParam()});
    QFile t(txt), r(rtf);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    const std::string desktopText = PlainTextFromView(doc);
    EXPECT_EQ(t.readAll().toStdString(), desktopText);
    EXPECT_EQ(r.readAll().toStdString(), RtfFromView(doc));

    // Standard output: the same lines in UTF-8 with LF ends.
    const QString fromStdout = QString::fromUtf8(RunCli({"--", GetParam()}));
    QString fromDesktop = ViewLines(form.OutMemo->document()).join('\n') + '\n';
    EXPECT_EQ(fromStdout.toStdString(), fromDesktop.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Dates, CliParity,
                         ::testing::Values("29.12.1975", "15.05.1975", "30.02.1990", "01.01.2001"));

} // namespace
