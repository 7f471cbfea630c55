// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
// The installed program as a script sees it: exit status, standard output and error, files.
#include "../platform/PdfReadBack.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <iconv.h>
#include <locale.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// strerror's text as the program gives it under RunProgram's locale (English where that
// locale is not installed), or under the locales found in localePath.
std::string SystemText(int error, const QString& localePath = {}) {
    const QByteArray old = qgetenv("LOCPATH");
    if (!localePath.isEmpty()) {
        qputenv("LOCPATH", QFile::encodeName(localePath));
    }
    // The UTF-8 one: the program's messages are read back as UTF-8.
    locale_t russian = ::newlocale(LC_ALL_MASK, "ru_RU.UTF-8", locale_t{});
    if (!localePath.isEmpty()) {
        old.isNull() ? qunsetenv("LOCPATH") : qputenv("LOCPATH", old);
    }
    locale_t c = russian != locale_t{} ? russian : ::newlocale(LC_ALL_MASK, "C", locale_t{});
    std::string text = ::strerror_l(error, c);
    ::freelocale(c);
    return text;
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

struct Outcome {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the program with a Russian locale and without any display; redirect is a shell's
// redirection of its standard descriptors, such as "2>&-".
Outcome RunProgram(const QStringList& args, const QByteArray& input = {},
                   const QString& redirect = {}, const QString& localePath = {},
                   const QString& locale = "ru_RU.UTF-8") {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", locale);
    env.insert("LC_ALL", locale);
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    if (!localePath.isEmpty()) {
        env.insert("LOCPATH", localePath);
    }
    QProcess p;
    p.setProcessEnvironment(env);
    if (redirect.isEmpty()) {
        p.start(VORSELIN_REPORT_EXE, args);
    } else {
        p.start("/bin/sh",
                QStringList{"-c", "exec \"$0\" \"$@\" " + redirect, VORSELIN_REPORT_EXE} + args);
    }
    EXPECT_TRUE(p.waitForStarted(10000));
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    Outcome o;
    o.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    o.Out = p.readAllStandardOutput().toStdString();
    o.Err = p.readAllStandardError().toStdString();
    return o;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t lf; (lf = text.find('\n', from)) != std::string::npos; from = lf + 1) {
        lines.push_back(text.substr(from, lf - from));
    }
    EXPECT_EQ(from, text.size()) << "the last line has no line end";
    return lines;
}

TEST(Program, PrintsTheReportWithTheLocaleDates) {
    const Outcome o = RunProgram({"--today", "2024-03-15", "29.12.1975"});
    ASSERT_EQ(o.Status, 0) << o.Err;
    EXPECT_EQ(o.Err, "");
    const std::vector<std::string> lines = Lines(o.Out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], " -----------  ТАРАМОНДА  ----------");
    EXPECT_EQ(o.Out.find('\r'), std::string::npos);
    // QLocale::system() follows LANG / LC_ALL of the process.
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Планы на (сегодня - 15.03.2024):"),
              lines.end());
}

TEST(Program, NumbersOfTheWorkedExamples) {
    const std::string expected =
        "Date,FirstNumber,SecondNumber,DifferenceNumber,ThirdNumber,ThirdNegative,FourthNumber,"
        "DigitCounts1,DigitCounts2,DigitCounts3,DigitCounts4,DigitCounts5,DigitCounts6,"
        "DigitCounts7,DigitCounts8,DigitCounts9,LivesNumber,"
        "LineSums0,LineSums1,LineSums2,LineSums3,LineSums4,LineSums5\n"
        "01.01.1998,29,2,27,0,0,0,3,3,0,0,0,0,1,1,3,11,4,4,3,6,0,5\n"
        "29.12.1975,36,9,27,5,0,5,2,3,1,0,2,1,2,0,3,14,4,5,5,6,3,5\n"
        "09.09.1999,46,1,45,17,1,8,1,0,0,2,1,1,-1,0,5,9,2,1,6,1,4,4\n";
    const Outcome args = RunProgram({"--numbers", "01.01.1998", "29.12.1975", "9.9.1999"});
    EXPECT_EQ(args.Status, 0) << args.Err;
    EXPECT_EQ(args.Out, expected);

    const Outcome piped = RunProgram({"--numbers", "-"}, "01.01.1998\r\n29-12-1975\n 09.09.1999");
    EXPECT_EQ(piped.Status, 0) << piped.Err;
    EXPECT_EQ(piped.Out, expected);
}

// A PDF needs no display either, whatever platform the environment asks for; its text reads
// back as the report's lines.
struct LibraryCase {
    const char* Name;
    QStringList Args;
    bool Gui; // QtGui is loaded
};

class Libraries : public testing::TestWithParam<LibraryCase> {};

// QtGui (and the font, display and D-Bus libraries it brings) costs more than a report: it is
// loaded for a PDF only, the output otherwise the same.
TEST_P(Libraries, QtGuiOnlyForAPdf) {
    const LibraryCase& c = GetParam();
    QTemporaryDir dir;
    QStringList args;
    for (const QString& a : c.Args) {
        args << QString(a).replace("@", dir.path());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_DEBUG", "files");
    env.insert("LD_DEBUG_OUTPUT", dir.filePath("loaded"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(VORSELIN_REPORT_EXE, QStringList{"--today", "2024-03-15"} + args);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QByteArray loaded;
    for (const QString& name : QDir(dir.path()).entryList({"loaded.*"})) {
        loaded += ReadFile(dir.filePath(name));
    }
    EXPECT_TRUE(loaded.contains("libQt6Core.so")) << "no record of the libraries loaded";
    EXPECT_EQ(loaded.contains("libQt6Gui.so"), c.Gui);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Libraries,
    testing::Values(LibraryCase{"Text", {"29.12.1975"}, false},
                    LibraryCase{"TextFile", {"-o", "@/r.txt", "29.12.1975"}, false},
                    LibraryCase{"Rtf", {"--format", "rtf", "29.12.1975"}, false},
                    LibraryCase{"Numbers", {"--numbers", "29.12.1975"}, false},
                    LibraryCase{"Square", {"--square", "29.12.1975"}, false},
                    LibraryCase{"SquarePdf", {"--square", "--format", "pdf", "29.12.1975"}, true},
                    LibraryCase{"Pdf", {"--format", "pdf", "-o", "@/r.pdf", "29.12.1975"}, true}),
    [](const testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.Name); });

TEST(Program, WritesAPdfWithoutADisplay) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "ru_RU.UTF-8");
    env.insert("LC_ALL", "ru_RU.UTF-8");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    // As under cron or ssh: no runtime folder, where Qt would make one of its own and say so.
    env.remove("XDG_RUNTIME_DIR");
    QTemporaryDir temporary;
    env.insert("TMPDIR", temporary.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(VORSELIN_REPORT_EXE,
            {"--today", "2024-03-15", "--format", "pdf", "-o", pdf, "29.12.1975"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError().toStdString(), "");
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    const QString missing = pdfreadback::MissingTools();
    if (!missing.isEmpty()) {
        GTEST_SKIP() << missing.toStdString();
    }
    QStringList expected;
    for (const std::string& line : Lines(RunProgram({"--today", "2024-03-15", "29.12.1975"}).Out)) {
        const QString simplified = QString::fromStdString(line).simplified();
        if (!simplified.isEmpty()) {
            expected << simplified;
        }
    }
    EXPECT_EQ(pdfreadback::Lines(pdf).join(' ').toStdString(), expected.join(' ').toStdString());
}

struct PaperCase {
    const char* Name;
    const char* LcPaper;       // null: not set
    const char* LcMeasurement; // null: not set
    const char* Width;         // \paperw of the RTF
};

class PaperOfTheLocale : public testing::TestWithParam<PaperCase> {};

// The paper follows LC_PAPER (over LANG, under LC_ALL); LC_MEASUREMENT has no say in it.
TEST_P(PaperOfTheLocale, FollowsLcPaper) {
    const PaperCase& c = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LC_ALL");
    env.insert("LANG", "ru_RU.UTF-8");
    c.LcPaper ? env.insert("LC_PAPER", c.LcPaper) : env.remove("LC_PAPER");
    c.LcMeasurement ? env.insert("LC_MEASUREMENT", c.LcMeasurement) : env.remove("LC_MEASUREMENT");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(VORSELIN_REPORT_EXE, {"--today", "2024-03-15", "--format", "rtf", "29.12.1975"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().contains(c.Width));
}

INSTANTIATE_TEST_SUITE_P(
    Variables, PaperOfTheLocale,
    testing::Values(PaperCase{"Letter", "en_US.UTF-8", nullptr, "\\paperw12240\\paperh15840"},
                    PaperCase{"MeasurementIsNotPaper", nullptr, "en_US.UTF-8",
                              "\\paperw11906\\paperh16838"},
                    PaperCase{"Lang", nullptr, nullptr, "\\paperw11906\\paperh16838"}),
    [](const testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.Name); });

TEST(Program, HelpAndVersion) {
    const Outcome help = RunProgram({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out.rfind("Использование: vorselin-report [параметры] ДАТА...\n", 0), 0u);
    // Where to report faults comes last, as in GNU programs.
    const std::vector<std::string> helpLines = Lines(help.Out);
    ASSERT_FALSE(helpLines.empty());
    EXPECT_EQ(helpLines.back(), "Об ошибках сообщайте по адресу <" VORSELIN_AUTHOR_EMAIL ">.");

    // GNU shape: "name (package) version" with the version as one token, then copyright and
    // licence lines.
    const Outcome version = RunProgram({"--version"});
    EXPECT_EQ(version.Status, 0);
    const std::vector<std::string> versionLines = Lines(version.Out);
    ASSERT_GE(versionLines.size(), 3u);
    EXPECT_EQ(versionLines[0], "vorselin-report (Ворселин) " VORSELIN_VERSION);
    EXPECT_EQ(versionLines[1].rfind("Copyright (C) 2026 ", 0), 0u) << versionLines[1];
    EXPECT_NE(versionLines[2].find("GPLv3+"), std::string::npos) << versionLines[2];
}

struct BadCase {
    const char* Name;
    QStringList Args; // "@" stands for a path inside an empty temporary folder
    int Status;
    std::string Message; // part of standard error
    QByteArray Input = {};
};

class BadInput : public testing::TestWithParam<BadCase> {};

// Bad input: the message, the exit status, and neither output nor files left behind.
TEST_P(BadInput, FailsCleanly) {
    const BadCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList args;
    for (const QString& a : c.Args) {
        args << QString(a).replace("@", dir.path());
    }
    const Outcome o = RunProgram(args, c.Input);
    EXPECT_EQ(o.Status, c.Status);
    EXPECT_NE(o.Err.find(c.Message), std::string::npos) << o.Err;
    EXPECT_EQ(o.Out, "");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

const std::string Expected = " — ожидается ДД.ММ.ГГГГ, например 01.01.1998";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    testing::Values(
        BadCase{"TwoDigitYear",
                {"-o", "@/r.txt", "5/6/75"},
                2,
                "дата не распознана: «5/6/75»" + Expected},
        BadCase{"Letters", {"abc"}, 2, "дата не распознана: «abc»" + Expected},
        BadCase{"Empty", {"-o", "@/r.txt", ""}, 2, "дата не распознана: «»" + Expected},
        // A number out of range is named, as typed.
        BadCase{"DayZero",
                {"-o", "@/r.txt", "00.01.1990"},
                2,
                "неверная дата: «00.01.1990» — день 00 вне диапазона от 1 до 31"},
        BadCase{"Day32",
                {"--format", "rtf", "-o", "@/r.rtf", "32.1.1990"},
                2,
                "неверная дата: «32.1.1990» — день 32 вне диапазона от 1 до 31"},
        BadCase{"Month13",
                {"-o", "@/r.txt", "1.13.1990"},
                2,
                "неверная дата: «1.13.1990» — месяц 13 вне диапазона от 1 до 12"},
        BadCase{"Year1889",
                {"-o", "@/r.txt", "1.1.1889"},
                2,
                "неверная дата: «1.1.1889» — год 1889 вне диапазона от 1890 до 9999"},
        BadCase{"IsoDate", {"-o", "@/r.txt", "--", "2000-01-15"}, 2, "«2000-01-15»"},
        BadCase{"HyphenAfterEnd", {"-o", "@/r.txt", "--", "-1.1.1990"}, 2, "«-1.1.1990»"},
        BadCase{"StdinLine",
                {"-o", "@/r.txt", "-"},
                2,
                "стандартный ввод, строка 2: дата не распознана: «1.1.90»",
                "\n1.1.90\n"},
        BadCase{"UnknownOption",
                {"--bogus", "-o", "@/r.txt", "1.1.1990"},
                2,
                "неизвестный параметр «--bogus»"},
        BadCase{"HyphenDate", {"-o", "@/r.txt", "-1.1.1990"}, 2, "неизвестный параметр"},
        BadCase{"BadToday",
                {"--today", "2024-02-30", "-o", "@/r.txt", "1.1.1990"},
                2,
                "неверная дата в --today: «2024-02-30» — ожидается ГГГГ-ММ-ДД или ДД.ММ.ГГГГ"},
        BadCase{"NoDate", {"-o", "@/r.txt"}, 2, "не указана дата"},
        BadCase{"TwoPdf",
                {"--format", "pdf", "-o", "@/r.pdf", "1.1.1990", "2.2.1990"},
                2,
                "один отчёт"},
        BadCase{"TwoRtf",
                {"--format", "rtf", "-o", "@/r.rtf", "1.1.1990", "2.2.1990"},
                2,
                "один отчёт"},
        BadCase{"MissingFolder",
                {"-o", "@/missing/r.txt", "1.1.1990"},
                1,
                "не удалось записать файл «",
                {}},
        BadCase{"FolderAsFile",
                {"--numbers", "-o", "@", "1.1.1990"},
                1,
                "не удалось записать файл «",
                {}}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.Name); });

TEST(Program, AnUnwritablePathGivesTheSystemMessage) {
    QTemporaryDir dir;
    const Outcome o = RunProgram({"-o", dir.filePath("missing/r.txt"), "1.1.1990"});
    EXPECT_EQ(o.Status, 1);
    EXPECT_NE(o.Err.find("missing/r.txt»: "), std::string::npos) << o.Err;
    EXPECT_NE(o.Err.find(SystemText(ENOENT)), std::string::npos) << o.Err;
}

// A write that fails half-way (here a file size limit, as a full disk does) is an error, and
// the file saved before stays as it was.
TEST(Program, AFailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("r.txt");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\r\n");
    old.close();
    QProcess p;
    // The limit (in 512-byte blocks) is far below a report; the signal is ignored so the
    // write fails with EFBIG instead of ending the process.
    p.start("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"", VORSELIN_REPORT_EXE,
                        "--today", "2024-03-15", "-o", path, "29.12.1975"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const std::string err = p.readAllStandardError().toStdString();
    EXPECT_NE(err.find("r.txt»: " + std::string(std::strerror(EFBIG))), std::string::npos) << err;
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.txt"});
}

// The saved text of 01.01.1990 as a normal run writes it.
QByteArray SavedReport(const QTemporaryDir& dir) {
    const QString path = dir.filePath("reference.txt");
    const Outcome o = RunProgram({"--today", "2024-03-15", "-o", path, "01.01.1990"});
    EXPECT_EQ(o.Status, 0) << o.Err;
    QByteArray bytes = ReadFile(path);
    QFile::remove(path);
    return bytes;
}

struct DescriptorCase {
    const char* Name;
    const char* Redirect;
    QStringList Args; // "@" stands for the temporary folder
    int Status;
    std::string Message; // part of standard error, if it is open
    bool Saved;          // @/c.txt holds the report of 01.01.1990
};

class ClosedDescriptor : public testing::TestWithParam<DescriptorCase> {};

// A standard descriptor closed at start is /dev/null to the program: the saved file never
// becomes its standard error or its input.
TEST_P(ClosedDescriptor, IsNeverOneOfTheProgramsFiles) {
    const DescriptorCase& c = GetParam();
    QTemporaryDir dir;
    const QByteArray expected = SavedReport(dir);
    QStringList args{"--today", "2024-03-15"};
    for (const QString& a : c.Args) {
        args << QString(a).replace("@", dir.path());
    }
    const Outcome o = RunProgram(args, {}, c.Redirect);
    EXPECT_EQ(o.Status, c.Status) << o.Err;
    EXPECT_NE(o.Err.find(c.Message), std::string::npos) << o.Err;
    const QString saved = dir.filePath("c.txt");
    if (c.Saved) {
        EXPECT_EQ(ReadFile(saved), expected);
    } else {
        EXPECT_FALSE(QFileInfo::exists(saved));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, ClosedDescriptor,
    testing::Values(
        DescriptorCase{"Error", "2>&-", {"-o", "@/c.txt", "99.99.9999", "01.01.1990"}, 2, "", true},
        DescriptorCase{"Input", "<&-", {"-o", "@/c.txt", "-"}, 1, "стандартный ввод закрыт", false},
        DescriptorCase{"InputAfterADate",
                       "<&-",
                       {"-o", "@/c.txt", "01.01.1990", "-"},
                       1,
                       "стандартный ввод закрыт",
                       false},
        DescriptorCase{"Output", ">&-", {"-o", "@/c.txt", "01.01.1990"}, 0, "", true},
        DescriptorCase{"All", "<&- >&- 2>&-", {"-o", "@/c.txt", "01.01.1990"}, 0, "", true},
        // A report asked for on a closed output is not delivered: a failure, as for echo.
        DescriptorCase{"OutputAsked",
                       ">&-",
                       {"01.01.1990"},
                       1,
                       "ошибка записи в стандартный вывод: " + SystemText(EBADF),
                       false},
        DescriptorCase{"OutputNamed",
                       ">&-",
                       {"-o", "/dev/stdout", "01.01.1990"},
                       1,
                       "не удалось записать файл «/dev/stdout»: " + SystemText(EBADF),
                       false},
        DescriptorCase{"HelpAsked", ">&-", {"--help"}, 1, "ошибка записи", false}),
    [](const testing::TestParamInfo<DescriptorCase>& info) {
        return std::string(info.param.Name);
    });

enum class Target { Fifo, DevStdout, DevNull, RegularFile, DiskFills };

struct TargetCase {
    const char* Name;
    Target Where;
};

class OutputTarget : public testing::TestWithParam<TargetCase> {
  protected:
    void TearDown() override {
        if (!FMounted.isEmpty()) {
            ::umount2(QFile::encodeName(FMounted).constData(), MNT_DETACH);
        }
    }
    QTemporaryDir FDir;
    QString FMounted;
};

ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// -o onto a FIFO or a device writes into it; a regular file is replaced whole or not at all.
TEST_P(OutputTarget, GetsTheReportOrTheSystemsReason) {
    const TargetCase& c = GetParam();
    const QByteArray expected = SavedReport(FDir);
    const QByteArray old("the file saved before\r\n");
    const QStringList args{"--today", "2024-03-15", "-o"};
    const QString date = "01.01.1990";

    switch (c.Where) {
    case Target::Fifo: {
        const QString fifo = FDir.filePath("fifo");
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess reader;
        reader.start("cat", {fifo});
        ASSERT_TRUE(reader.waitForStarted(10000));
        const Outcome o = RunProgram(args + QStringList{fifo, date});
        EXPECT_EQ(o.Status, 0) << o.Err;
        ASSERT_TRUE(reader.waitForFinished(60000));
        EXPECT_EQ(reader.readAllStandardOutput(), expected);
        EXPECT_EQ(QFileInfo(fifo).isFile(), false) << "the FIFO was replaced";
        break;
    }
    case Target::DevStdout: {
        // Standard output is a pipe here.
        const Outcome o = RunProgram(args + QStringList{"/dev/stdout", date});
        EXPECT_EQ(o.Status, 0) << o.Err;
        EXPECT_EQ(QByteArray::fromStdString(o.Out), expected);
        break;
    }
    case Target::DevNull: {
        const Outcome o = RunProgram(args + QStringList{"/dev/null", date});
        EXPECT_EQ(o.Status, 0) << o.Err;
        EXPECT_EQ(o.Err, "");
        break;
    }
    case Target::RegularFile: {
        const QString path = FDir.filePath("r.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();
        const ino_t before = Inode(path);
        const Outcome o = RunProgram(args + QStringList{path, date});
        EXPECT_EQ(o.Status, 0) << o.Err;
        EXPECT_EQ(ReadFile(path), expected);
        EXPECT_NE(Inode(path), before) << "rewritten in place instead of replaced";
        break;
    }
    case Target::DiskFills: {
        // Room for the old file and part of the new one (root only).
        const QString at = FDir.filePath("mnt");
        if (!QDir().mkpath(at) || ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0,
                                          "size=8k,mode=0755") != 0) {
            GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        }
        FMounted = at;
        const QString path = at + "/r.txt";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();
        // Three reports: more than the room left.
        const Outcome o = RunProgram(args + QStringList{path, date, "29.12.1975", "01.01.1998"});
        EXPECT_EQ(o.Status, 1);
        EXPECT_NE(o.Err.find("r.txt»: " + SystemText(ENOSPC)), std::string::npos) << o.Err;
        EXPECT_EQ(ReadFile(path), old);
        EXPECT_EQ(QDir(at).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"r.txt"});
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, OutputTarget,
                         testing::Values(TargetCase{"Fifo", Target::Fifo},
                                         TargetCase{"DevStdout", Target::DevStdout},
                                         TargetCase{"DevNull", Target::DevNull},
                                         TargetCase{"RegularFile", Target::RegularFile},
                                         TargetCase{"DiskFills", Target::DiskFills}),
                         [](const testing::TestParamInfo<TargetCase>& info) {
                             return std::string(info.param.Name);
                         });

struct ShellCase {
    const char* Name;
    const char* Script; // bash, in an empty folder; "$R" is the program, "$T" fixes today
    const char* Holds;  // what the file f then holds; "@" stands for the saved report
};

class ShellUse : public testing::TestWithParam<ShellCase> {};

// What scripts do with -o: the descriptor a shell opened is written where it stands, a pipe
// whose reader left ends the run as quietly as without -o, a name is its bytes.
TEST_P(ShellUse, GivesWhatTheShellMeant) {
    const ShellCase& c = GetParam();
    QTemporaryDir dir;
    const QByteArray report = SavedReport(dir);
    QProcess p;
    p.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("R", VORSELIN_REPORT_EXE);
    env.insert("T", "--today=2024-03-15");
    env.insert("LANG", "ru_RU.UTF-8"); // as SavedReport's run
    env.insert("LC_ALL", "ru_RU.UTF-8");
    p.setProcessEnvironment(env);
    p.start("bash", {"-c", c.Script});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QByteArray expected = c.Holds;
    expected.replace("@", report);
    EXPECT_EQ(ReadFile(dir.filePath("f")), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ShellUse,
    testing::Values(
        ShellCase{"Block", R"({ echo before; "$R" $T -o /dev/stdout 01.01.1990; echo after; } > f)",
                  "before\n@after\n"},
        ShellCase{"Append", R"(echo old > f; "$R" $T -o /dev/stdout 01.01.1990 >> f)", "old\n@"},
        ShellCase{"DevFd", R"(exec 3> f; echo before >&3; "$R" $T -o /dev/fd/3 01.01.1990)",
                  "before\n@"},
        ShellCase{"ReaderGone",
                  R"(yes 01.01.1990 | head -n 20000 > many
                     "$R" $T -o /dev/stdout - < many 2> e1 | head -c 1000 > /dev/null
                     a=${PIPESTATUS[0]}
                     "$R" $T - < many 2> e2 | head -c 1000 > /dev/null
                     echo "$a ${PIPESTATUS[0]}" > f; cat e1 e2 >> f)",
                  "141 141\n"},
        ShellCase{"ByteName", R"("$R" $T -o $'\xff.txt' 01.01.1990 && mv $'\xff.txt' f)", "@"}),
    [](const testing::TestParamInfo<ShellCase>& info) { return std::string(info.param.Name); });

struct LimitCase {
    const char* Name;
    // bash, in a folder holding "many" (20,000 dates, one a line) and "many.csv" (their
    // --numbers); "$R" is the program, "$T" fixes today, "$U" runs what follows as a user of no
    // processes (nobody, where the test runs as root).
    const char* Script;
    // What the script leaves in the file "result"; {EFBIG} and the like stand for the system's
    // reason in the program's locale.
    const char* Result;
    // Meaningful under the sanitizers too: they need address space (ulimit -v), a thread
    // (LeakSanitizer at exit) and descriptors (UndefinedBehaviorSanitizer) of their own.
    bool Sanitized = true;
};

class MachineLimits : public testing::TestWithParam<LimitCase> {};

// At a limit of the machine the program says which, in one line, and exits 1; never an abort,
// never a file cut short, never a word from a library or a folder of its own.
TEST_P(MachineLimits, AreOneMessageAndExitOne) {
    const LimitCase& c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    if (!c.Sanitized) {
        GTEST_SKIP() << "the sanitizers need more of what this case limits than it leaves";
    }
#endif
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    QProcess p;
    p.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("R", VORSELIN_REPORT_EXE);
    env.insert("T", "--today=2024-03-15");
    env.insert("U", ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "");
    env.insert("TMPDIR", dir.path()); // where Qt would make its runtime folder
    env.insert("LANG", "ru_RU.UTF-8");
    env.insert("LC_ALL", "ru_RU.UTF-8");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start("bash", {"-c", QString("yes 01.01.1990 | head -n 20000 > many; chmod a+r many; "
                                   "\"$R\" $T --numbers - < many > many.csv; ") +
                               c.Script});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QString expected = QString::fromUtf8(c.Result);
    for (const auto& [token, error] : {std::pair{"{EFBIG}", EFBIG}, std::pair{"{EMFILE}", EMFILE},
                                       std::pair{"{ENOENT}", ENOENT}}) {
        expected.replace(token, QString::fromStdString(SystemText(error)));
    }
    EXPECT_EQ(QString::fromUtf8(ReadFile(dir.filePath("result"))), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, MachineLimits,
    testing::Values(
        // ulimit -f: a failed write with its reason, the old content kept, in place or not.
        LimitCase{"FileSizeInPlace",
                  R"(echo old > f; ln f g; (ulimit -f 20; exec "$R" $T -o f - < many 2> result)
                     echo $? >> result; cat f >> result; ls -A >> result)",
                  "vorselin-report: не удалось записать файл «f»: {EFBIG}\n1\nold\n"
                  "f\ng\nmany\nmany.csv\nresult\n"},
        LimitCase{"FileSizeReplaced",
                  R"(echo old > f; (ulimit -f 20; exec "$R" $T -o f - < many 2> result)
                     echo $? >> result; cat f >> result)",
                  "vorselin-report: не удалось записать файл «f»: {EFBIG}\n1\nold\n"},
        LimitCase{"FileSizeStandardOutput",
                  R"((ulimit -f 20; exec "$R" $T - < many > f 2> result); echo $? >> result)",
                  "vorselin-report: ошибка записи в стандартный вывод: {EFBIG}\n1\n"},
        // No thread to be had: the CSV all the same, made on one.
        LimitCase{"NoThreads",
                  R"($U prlimit --nproc=1 "$R" --numbers - < many > f.csv 2> result
                     echo $? >> result; cmp -s f.csv many.csv && echo same >> result)",
                  "0\nsame\n", false},
        // Any memory limit: the whole output or one line saying memory is short.
        LimitCase{"Memory",
                  R"s(for v in 60000 70000 80000 90000 100000 120000 150000 200000; do
                       (ulimit -v $v; exec "$R" --numbers - < many > f.csv 2> err)
                       s=$?
                       if [ $s = 0 ]; then cmp -s f.csv many.csv || echo "$v: cut short"
                       elif [ $s = 1 ]; then
                         [ "$(wc -l < err)" = 1 ] && grep -q '^vorselin-report: не хватает памяти: ' err ||
                           { echo "$v:"; cat err; }
                       elif ! grep -q 'error while loading shared libraries' err; then
                         echo "$v: status $s"; cat err
                       fi
                     done > result 2>&1)s",
                  "", false},
        // The PDF program too: a crash in a library or a library that does not load at a
        // memory limit is one line of ours and status 1; only this program's own libraries,
        // which load before it runs, can fail in the loader's words.
        LimitCase{"PdfMemory",
                  R"s(for v in 60000 66000 69000 70000 72000 75000 90000 105000 120000; do
                       (ulimit -v $v; exec "$R" $T --format pdf -o f.pdf 01.01.1990 2> err)
                       s=$?
                       if [ $s = 0 ]; then head -c 5 f.pdf | grep -q '^%PDF-' || echo "$v: no PDF"
                       elif [ $s = 1 ]; then
                         [ "$(wc -l < err)" = 1 ] &&
                           grep -q '^vorselin-report: \(PDF не записан: \)\?не хватает памяти' err ||
                           { echo "$v:"; cat err; }
                       elif ! grep -q 'error while loading shared libraries: libicu' err; then
                         echo "$v: status $s"; cat err
                       fi
                       rm -f f.pdf err
                     done > result 2>&1; ls -A >> result)s",
                  "many\nmany.csv\nresult\n", false},
        LimitCase{"PdfWithoutDescriptors",
                  // Descriptors this test was handed (a caller's lock, say) would count too.
                  R"((p=$BASHPID; for fd in $(ls /proc/$p/fd); do
                        [ "$fd" -gt 2 ] && eval "exec $fd>&-"
                      done 2> /dev/null
                      ulimit -n 6; exec "$R" $T --format pdf -o f.pdf 01.01.1990 2> result)
                     echo $? >> result; ls -A >> result)",
                  "vorselin-report: PDF не записан: {EMFILE}\n1\nmany\nmany.csv\nresult\n", false},
        LimitCase{"PdfWithAnUnusableRuntimeFolder",
                  R"(for x in /proc/x relative ''; do
                       XDG_RUNTIME_DIR=$x "$R" $T --format pdf -o f.pdf 01.01.1990 2>> result
                       echo $? >> result; rm f.pdf
                     done; ls -A >> result)",
                  "0\n0\n0\nmany\nmany.csv\nresult\n"},
        // A long CSV written in place is gathered in TMPDIR, not in memory.
        LimitCase{"UnusableTmpdir",
                  R"(echo old > f; ln f g; cat many many many many many many many many > more
                     cat more more more more more more more more > many
                     TMPDIR=/nonexistent "$R" --numbers -o f - < many 2> result
                     echo $? >> result; cat f >> result)",
                  "vorselin-report: не удалось записать файл «f»: временный файл в /nonexistent "
                  "(TMPDIR) не создан: {ENOENT}\n1\nold\n"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.Name); });

struct EndlessCase {
    const char* Name;
    QStringList Args;     // "@" stands for a small tmpfs holding the file saved before
    const char* Redirect; // of standard output
};

class EndlessInput : public testing::TestWithParam<EndlessCase> {
  protected:
    void TearDown() override {
        if (!FMounted.isEmpty()) {
            ::umount2(QFile::encodeName(FMounted).constData(), MNT_DETACH);
        }
    }
    QTemporaryDir FDir;
    QString FMounted;
};

// The first failed write ends the run, however much input is still coming: the reason once,
// exit status 1, the file saved before as it was.
TEST_P(EndlessInput, StopsAtTheFirstFailedWrite) {
    const EndlessCase& c = GetParam();
    const QByteArray old("the file saved before\n");
    QStringList args;
    for (const QString& a : c.Args) {
        args << QString(a).replace("@", FDir.filePath("mnt"));
    }
    if (c.Args.join(' ').contains('@')) {
        const QString at = FDir.filePath("mnt");
        if (!QDir().mkpath(at) || ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0,
                                          "size=64k,mode=0755") != 0) {
            GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        }
        FMounted = at;
        QFile f(at + "/y.csv");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    QProcess p;
    p.start("/bin/sh", QStringList{"-c", QString("yes 01.01.1990 | \"$0\" \"$@\" ") + c.Redirect,
                                   VORSELIN_REPORT_EXE} +
                           args);
    ASSERT_TRUE(p.waitForFinished(60000)) << "still reading after the write failed";
    EXPECT_EQ(p.exitCode(), 1);
    const std::string err = p.readAllStandardError().toStdString();
    EXPECT_NE(err.find(std::strerror(ENOSPC)), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    if (!FMounted.isEmpty()) {
        EXPECT_EQ(ReadFile(FMounted + "/y.csv"), old);
        EXPECT_EQ(QDir(FMounted).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"y.csv"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndlessInput,
    testing::Values(EndlessCase{"NumbersIntoAFullDisk", {"--numbers", "-o", "@/y.csv", "-"}, ""},
                    EndlessCase{"ReportsIntoAFullDisk", {"-o", "@/y.csv", "-"}, ""},
                    EndlessCase{"NumbersIntoDevFull", {"--numbers", "-"}, "> /dev/full"},
                    EndlessCase{"ReportsIntoDevFull", {"-"}, "> /dev/full"},
                    EndlessCase{"SquaresIntoDevFull", {"--square", "-"}, "> /dev/full"}),
    [](const testing::TestParamInfo<EndlessCase>& info) { return std::string(info.param.Name); });

bool IsValidUtf8(const std::string& text) {
    return QString::fromStdString(text).toStdString() == text;
}

// Russian locales of our own (UTF-8 and the 8-bit sets), where the system has none installed:
// empty when they cannot be made (no localedef, no locale sources).
QString MakeRussianLocales(const QTemporaryDir& dir) {
    const QString at = dir.filePath("locales");
    QDir().mkpath(at);
    for (const char* charset : {"UTF-8", "KOI8-R", "CP1251"}) {
        const QString name = QString("ru_RU.") + charset;
        QProcess localedef;
        localedef.start("localedef", {"-i", "ru_RU", "-f", charset, "-c", at + "/" + name});
        if (!localedef.waitForFinished(60000) || !QFileInfo::exists(at + "/" + name)) {
            return {};
        }
    }
    return at;
}

// bytes in charset as UTF-8 (invalid UTF-8 where they do not convert).
std::string FromCharset(const std::string& bytes, const char* charset) {
    const iconv_t cd = ::iconv_open("UTF-8", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return "\xff";
    }
    std::string in = bytes;
    std::string out(in.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t r = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    ::iconv_close(cd);
    if (r == static_cast<size_t>(-1)) {
        return "\xff";
    }
    out.resize(out.size() - outLeft);
    return out;
}

struct MessageCase {
    const char* Name;
    QStringList Args; // "@" stands for the temporary folder
    QString Shell;    // more arguments as a shell writes them, for bytes that are no text
    QByteArray Input;
    std::string Message;           // part of standard error
    int SystemError = 0;           // the message ends with this error's text, in Russian
    const char* Charset = "UTF-8"; // of the locale: ru_RU.<Charset>
};

class Messages : public testing::TestWithParam<MessageCase> {};

// Every message is valid text in the locale's character set, shows the bytes it echoes safely,
// and the system's part of it follows the user's language.
TEST_P(Messages, AreReadableInTheUsersLocale) {
    const MessageCase& c = GetParam();
    QTemporaryDir dir;
    QStringList args;
    for (const QString& a : c.Args) {
        args << QString(a).replace("@", dir.path());
    }
    std::string message = QString::fromStdString(c.Message).replace("@", dir.path()).toStdString();
    const bool utf8 = std::strcmp(c.Charset, "UTF-8") == 0;
    QString locales;
    if (c.SystemError != 0 || !utf8) {
        locales = MakeRussianLocales(dir);
        if (locales.isEmpty()) {
            GTEST_SKIP() << "no Russian locale can be made here (localedef)";
        }
    }
    if (c.SystemError != 0) {
        const std::string russian = SystemText(c.SystemError, locales);
        if (russian == std::strerror(c.SystemError)) {
            GTEST_SKIP() << "the C library has no Russian messages here (libc-l10n)";
        }
        message += russian;
    }
    const QString shell = QString(c.Shell).replace("@", dir.path());
    const Outcome o = RunProgram(args, c.Input, shell.isEmpty() ? QString() : shell, locales,
                                 QString("ru_RU.") + c.Charset);
    EXPECT_NE(o.Status, 0);
    const std::string err = utf8 ? o.Err : FromCharset(o.Err, c.Charset);
    EXPECT_TRUE(IsValidUtf8(err)) << o.Err;
    EXPECT_NE(err.find(message), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Messages,
    testing::Values(
        MessageCase{"BrokenDate", {}, R"sh("$(printf '\377\376')")sh", {}, R"(«\xFF\xFE»)"},
        MessageCase{"BrokenLine",
                    {"-"},
                    {},
                    "\xff"
                    "1.1.90\xc3\n",
                    R"(строка 1: дата не распознана: «\xFF1.1.90\xC3»)"},
        MessageCase{"BrokenPath",
                    {"-o"},
                    R"sh("@/$(printf '\377')/r.txt" 01.01.1990)sh",
                    {},
                    R"(не удалось записать файл «@/\xFF/r.txt»: )"},
        MessageCase{
            "TerminalControl", {"--"}, R"sh("$(printf '\302\233')31m")sh", {}, R"(«\u009B31m»)"},
        MessageCase{"SystemTextInRussian",
                    {"-o", "@/missing/r.txt", "01.01.1990"},
                    {},
                    {},
                    "r.txt»: ",
                    ENOENT},
        MessageCase{"FolderInRussian", {"-o", "@", "01.01.1990"}, {}, {}, "»: ", EISDIR},
        MessageCase{"Koi8r",
                    {"-o", "@/missing/r.txt", "01.01.1990"},
                    {},
                    {},
                    "не удалось записать файл <<@/missing/r.txt>>: ",
                    ENOENT,
                    "KOI8-R"},
        MessageCase{"Cp1251",
                    {"-o", "@/missing/r.txt", "01.01.1990"},
                    {},
                    {},
                    "не удалось записать файл «@/missing/r.txt»: ",
                    ENOENT,
                    "CP1251"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.Name); });

} // namespace
