// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "../platform/PdfReadBack.h"
#include "app/DocumentExport.h"
#include "platform/LocalePaper.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace testsupport;
using namespace vorselin::app;

// The command line writes, for the same date and today, exactly the file that the desktop
// program's save writes.
class CliParity : public WidgetTest, public ::testing::WithParamInterface<const char*> {
  protected:
    QByteArray RunCli(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Added to a copy of this process's environment, so the program still finds what it needs
        // there. LC_ALL outranks the other locale variables, which fixes the language and paper
        // whatever the machine uses.
        env.insert("LANG", "ru_RU.UTF-8");
        env.insert("LC_ALL", "ru_RU.UTF-8");
        p.setProcessEnvironment(env);
        // The day has to be the one FixedClock() gives the window, or the two reports could differ
        // for that reason alone.
        p.start(VORSELIN_REPORT_EXE, QStringList{"--today", "2024-03-15"} + args);
        EXPECT_TRUE(p.waitForFinished(30000));
        // EXPECT and not ASSERT, because a function that returns a value cannot use the latter.
        // The program's error output is added to the message on failure.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

    // Must stay above form: members are initialised in order of declaration, and form is built
    // from this dialog.
    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
};

TEST_P(CliParity, SameTextAndRtfAsTheDesktopSave) {
    if (QString(VORSELIN_REPORT_EXE).isEmpty()) {
        GTEST_SKIP() << "built without the command line";
    }
    // Arranged before NewReport(), which asks for the date and would otherwise wait for an answer.
    TypeDateAndEnter(GetParam());
    form.NewReport();
    ASSERT_FALSE(form.IsEmpty());
    const QTextDocument& doc = *form.ReportView()->document();

    QTemporaryDir dir;
    const QString txt = dir.filePath("r.txt");
    const QString rtf = dir.filePath("r.rtf");
    // The "--" ends the options, so the date after it is taken as an argument.
    RunCli({"-o", txt, "--", GetParam()});
    RunCli({"--format", "rtf", "-o", rtf, "--", GetParam()});
    QFile t(txt), r(rtf);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    // Made directly from the view by the export functions, so the files are compared byte for
    // byte, encoding and line ends included.
    const std::string desktopText = PlainTextFromView(doc);
    EXPECT_EQ(t.readAll().toStdString(), desktopText);
    EXPECT_EQ(r.readAll().toStdString(), RtfFromView(doc));

    // Standard output: the same lines in UTF-8 with LF ends.
    const QString fromStdout = QString::fromUtf8(RunCli({"--", GetParam()}));
    // join() puts line ends between the lines but not after the last, so one is added to match the
    // output.
    QString fromDesktop = ViewLines(form.ReportView()->document()).join('\n') + '\n';
    EXPECT_EQ(fromStdout.toStdString(), fromDesktop.toStdString());
}

// The same PDF both ways, apart from the moment it was made: to a file and to standard output.
TEST_P(CliParity, SamePdfAsTheDesktopSave) {
    if (QString(VORSELIN_REPORT_EXE).isEmpty()) {
        GTEST_SKIP() << "built without the command line";
    }
    // The desktop side takes its paper from this process's locale, while RunCli() forces ru_RU on
    // the other. With different paper widths the files could not be equal.
    if (vorselin::platform::LocalePaper().WidthTwips != vorselin::A4Paper.WidthTwips) {
        GTEST_SKIP() << "this locale's paper is not the A4 of the command line's ru_RU";
    }
    TypeDateAndEnter(GetParam());
    form.NewReport();
    ASSERT_FALSE(form.IsEmpty());

    QTemporaryDir dir;
    const QString desktop = dir.filePath("desktop.pdf");
    const QString cli = dir.filePath("cli.pdf");
    ASSERT_TRUE(form.SaveReport(desktop, MainWindow::SaveFormat::Pdf));
    RunCli({"--format", "pdf", "-o", cli, "--", GetParam()});
    // The two files are made at different moments, so the creation date is taken out of both
    // before comparing.
    const QByteArray saved = pdfreadback::WithoutCreationDate(ReadAll(desktop));
    // Two missing or empty files would also compare equal, so this first makes sure that there is
    // a PDF.
    ASSERT_TRUE(saved.startsWith("%PDF-"));
    // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
    EXPECT_TRUE(saved == pdfreadback::WithoutCreationDate(ReadAll(cli)));
    EXPECT_TRUE(saved ==
                pdfreadback::WithoutCreationDate(RunCli({"--format", "pdf", "--", GetParam()})));
}

// The 30th of February is in the list on purpose: both programs must write a report for it, and
// the same one.
INSTANTIATE_TEST_SUITE_P(Dates, CliParity,
                         ::testing::Values("29.12.1975", "15.05.1975", "30.02.1990", "01.01.2001"));

} // namespace
