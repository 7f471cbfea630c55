// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/Cli.h"
#include "cli/PdfMaker.h"
#include "platform/LocalePaper.h"
#include "report/NumbersCsv.h"

#include "../platform/PdfReadBack.h"
#include "platform/ReportDocument.h"
#include "platform/SquarePage.h"

#include "Windows1251Text.h"
#include "report/ClassicalNumbers.h"
#include "report/DateParse.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/RichDocument.h"
#include "report/RtfWriter.h"
#include "report/SquareText.h"
#include "report/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace vorselin::cli {
namespace {

const CalendarDate Today = MakeDate(2024, 3, 15);

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string ReadAll(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char block[65536];
    for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) {
        s.append(block, n);
    }
    return s;
}

std::string ReadFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll().toStdString();
}

struct Result {
    int Status;
    std::string Out;
    std::string Err;
};

// The command run in this process, standard input taken from a temporary file; with
// together, messages go where the output goes (as with 2>&1) and Err stays empty.
Result RunCommand(const std::vector<std::string>& args, std::string_view input = {},
                  std::FILE* out = nullptr, bool together = false) {
    const File in(std::tmpfile());
    const File ownOut(out == nullptr ? std::tmpfile() : nullptr);
    const File err(std::tmpfile());
    if (!input.empty()) {
        std::fwrite(input.data(), 1, input.size(), in.get());
    }
    std::fflush(in.get());
    ::lseek(fileno(in.get()), 0, SEEK_SET);

    const std::vector<std::string_view> views(args.begin(), args.end());
    CliEnvironment env;
    env.InFd = fileno(in.get());
    env.Out = out != nullptr ? out : ownOut.get();
    env.Err = together ? env.Out : err.get();
    env.Today = Today;
    env.FormatDate = FormatDateRussian;
    OffscreenPdfMaker pdf;
    env.Pdf = &pdf;
    Result r;
    r.Status = RunCli(views, env);
    r.Out = out != nullptr ? std::string() : ReadAll(ownOut.get());
    r.Err = ReadAll(err.get());
    return r;
}

std::unique_ptr<PlainReportWriter> CoreReport(std::string_view typed) {
    auto w = std::make_unique<PlainReportWriter>();
    WriteReport(*w, ParseBirthDateText(typed).Date(), PlanDays(Today, FormatDateRussian));
    return w;
}

class CliFiles : public testing::Test {
  protected:
    QString Path(const char* name) const { return QDir(FDir.path()).filePath(name); }
    std::string PathText(const char* name) const { return Path(name).toStdString(); }
    QStringList Entries() const {
        return QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

  private:
    QTemporaryDir FDir;
};

// What the desktop program's save writes: Windows-1251, CR LF; or its RTF in the view's font.
TEST_F(CliFiles, TextAndRtfFilesAreTheSavedFormsOfTheReport) {
    ASSERT_EQ(RunCommand({"-o", PathText("a.txt"), "29.12.1975"}).Status, ExitOk);
    const auto report = CoreReport("29.12.1975");
    const std::string text = ReadFile(Path("a.txt"));
    EXPECT_EQ(text, Utf8ToWindows1251(report->PlainText("\r\n")));
    EXPECT_EQ(text.substr(0, 2), "\r\n");

    ASSERT_EQ(RunCommand({"--format", "rtf", "-o", PathText("a.rtf"), "29.12.1975"}).Status,
              ExitOk);
    RichDocument rich = RichDocumentFromReport(*report, "Courier New", 10.0);
    rich.Paper = platform::LocalePaper();
    const std::string rtf = WriteRtf(rich);
    EXPECT_EQ(ReadFile(Path("a.rtf")), rtf);
    EXPECT_EQ(RunCommand({"--format", "rtf", "29.12.1975"}).Out, rtf);

    ASSERT_EQ(RunCommand({"--numbers", "-o", PathText("n.csv"), "29.12.1975"}).Status, ExitOk);
    EXPECT_EQ(ReadFile(Path("n.csv")), RunCommand({"--numbers", "29.12.1975"}).Out);
    EXPECT_EQ(Entries(), QStringList({"a.rtf", "a.txt", "n.csv"}));
}

// As sort refuses two output files: which one was meant is unknown, so neither is written.
TEST_F(CliFiles, ASecondOutputFileIsRefusedAndNothingWritten) {
    const Result r =
        RunCommand({"-o", PathText("a.txt"), "--output=" + PathText("b.txt"), "29.12.1975"});
    EXPECT_EQ(r.Status, ExitBadInput);
    EXPECT_NE(r.Err.find("--output можно указать только один раз"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(Entries(), QStringList());
}

TEST_F(CliFiles, SeveralDatesAreSeparatedByAFormFeedLine) {
    const auto a = CoreReport("29.12.1975");
    const auto b = CoreReport("30.02.1990");

    const Result out = RunCommand({"29.12.1975", "-"}, "30.02.1990\n");
    EXPECT_EQ(out.Status, ExitOk);
    EXPECT_EQ(out.Out, a->PlainText("\n") + "\f\n" + b->PlainText("\n"));

    ASSERT_EQ(RunCommand({"-o", PathText("two.txt"), "29.12.1975", "30.02.1990"}).Status, ExitOk);
    EXPECT_EQ(ReadFile(Path("two.txt")),
              Utf8ToWindows1251(a->PlainText("\r\n") + "\f\r\n" + b->PlainText("\r\n")));
}

// The window's text, UTF-8 with LF also in a file; dates separated as reports are.
// Many reports streamed from standard input, on screen and into a file, give the bytes of one
// run per date joined by the form feed lines; the output is written in blocks, so this runs
// across several of them.
TEST_F(CliFiles, StreamedReportsAreTheReportsOfOneRunPerDate) {
    std::string input;
    std::string expected;
    int n = 0;
    for (int year = 1890; year <= 9999; year += 7) {
        const std::string date = std::to_string(1 + year % 31) + "." +
                                 std::to_string(1 + year % 12) + "." + std::to_string(year);
        input += date + "\n";
        const Result one = RunCommand({date});
        ASSERT_EQ(one.Status, ExitOk) << date;
        expected += (n++ == 0 ? "" : "\f\n") + one.Out;
    }
    ASSERT_GT(expected.size(), size_t{3} << 20);

    const Result streamed = RunCommand({"-"}, input);
    EXPECT_EQ(streamed.Status, ExitOk);
    EXPECT_TRUE(streamed.Out == expected) << "the streamed reports differ";

    ASSERT_EQ(RunCommand({"-o", PathText("all.txt"), "-"}, input).Status, ExitOk);
    std::string crlf;
    for (const char c : expected) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_TRUE(ReadFile(Path("all.txt")) == Utf8ToWindows1251(crlf)) << "the file differs";
}

TEST_F(CliFiles, SquaresAreTheWindowsTextSeparatedByAFormFeedLine) {
    const std::string expected = SquareText({29, 12, 1975}) + "\f\n" + SquareText({9, 9, 1999});
    const Result out = RunCommand({"--square", "29.12.1975", "-"}, "bad\n9.9.1999\n");
    EXPECT_EQ(out.Status, ExitBadInput);
    EXPECT_NE(out.Err.find("строка 1: дата не распознана: «bad»"), std::string::npos) << out.Err;
    EXPECT_EQ(out.Out, expected);
    EXPECT_NE(out.Out.find("│  11   │   —   │  77   │  4  Воля\n"), std::string::npos);

    ASSERT_EQ(RunCommand({"--square", "-o", PathText("sq.txt"), "29.12.1975", "9.9.1999"}).Status,
              ExitOk);
    EXPECT_EQ(ReadFile(Path("sq.txt")), expected);
    // Nothing left behind when no date was accepted.
    EXPECT_EQ(RunCommand({"--square", "-o", PathText("none.txt"), "x"}).Status, ExitBadInput);
    EXPECT_EQ(Entries(), QStringList({"sq.txt"}));
}

TEST_F(CliFiles, ClassicalSquaresAreTheClassicalText) {
    const Result out = RunCommand({"--classical", "--square", "29.12.1975", "-"}, "8.2.2001\n");
    EXPECT_EQ(out.Status, ExitOk) << out.Err;
    EXPECT_EQ(out.Out,
              ClassicalSquareText({29, 12, 1975}) + "\f\n" + ClassicalSquareText({8, 2, 2001}));
    EXPECT_NE(out.Out.find("Третье число   : 13 − 2 × 8 = −3\n"), std::string::npos);
    ASSERT_EQ(RunCommand({"--square", "--classical", "-o", PathText("c.txt"), "29.12.1975"}).Status,
              ExitOk);
    EXPECT_EQ(ReadFile(Path("c.txt")), ClassicalSquareText({29, 12, 1975}));
}

// The classical CSV holds the core's numbers for every day of the years around 2000, where the
// third number goes below zero, and of the first and last accepted years.
TEST(CliStreams, ClassicalNumbersAreTheCoresWithTheThirdSigned) {
    std::vector<std::string> args{"--classical", "--numbers", "--"};
    std::string expected = "Date,FirstNumber,SecondNumber,ThirdNumber,FourthNumber,DigitCounts1,"
                           "DigitCounts2,DigitCounts3,DigitCounts4,DigitCounts5,DigitCounts6,"
                           "DigitCounts7,DigitCounts8,DigitCounts9,Row147,Row258,Row369,"
                           "Column123,Column456,Column789,Diagonal159,Diagonal357\n";
    bool negative = false;
    for (const uint16_t year : {1890, 1999, 2000, 2001, 2005, 2010, 2011, 9999}) {
        for (uint16_t month = 1; month <= 12; ++month) {
            for (uint16_t day = 1; day <= 31; ++day) {
                args.push_back(std::to_string(day) + "." + std::to_string(month) + "." +
                               std::to_string(year));
                const ClassicalNumbers n = ComputeClassicalNumbers({day, month, year});
                negative = negative || n.ThirdNumber < 0;
                char date[16];
                std::snprintf(date, sizeof date, "%02u.%02u.%04u", unsigned{day}, unsigned{month},
                              unsigned{year});
                expected += std::string(date) + "," + std::to_string(n.FirstNumber) + "," +
                            std::to_string(n.SecondNumber) + "," + std::to_string(n.ThirdNumber) +
                            "," + std::to_string(n.FourthNumber);
                for (size_t d = 1; d <= 9; ++d) {
                    expected += "," + std::to_string(n.DigitCounts[d]);
                }
                for (const int32_t sum : n.LineSums) {
                    expected += "," + std::to_string(sum);
                }
                expected += "\n";
            }
        }
    }
    ASSERT_TRUE(negative);
    const Result r = RunCommand(args);
    EXPECT_EQ(r.Status, ExitOk) << r.Err;
    EXPECT_TRUE(r.Out == expected) << r.Out.substr(0, 400);
    EXPECT_NE(r.Out.find("\n08.02.2001,13,4,-3,3,2,2,3,1,0,0,0,1,0,3,3,3,7,1,1,2,3\n"),
              std::string::npos);
}

TEST_F(CliFiles, RejectedDatesAreSkippedAndTheOthersStillWritten) {
    const Result r =
        RunCommand({"-o", PathText("r.txt"), "29.12.1975", "5/6/75", "-"}, "abc\n30.02.1990\n");
    EXPECT_EQ(r.Status, ExitBadInput);
    EXPECT_NE(r.Err.find("«5/6/75» — ожидается ДД.ММ.ГГГГ, например 01.01.1998"),
              std::string::npos);
    EXPECT_NE(r.Err.find("стандартный ввод, строка 1: дата не распознана: «abc»"),
              std::string::npos);
    EXPECT_EQ(ReadFile(Path("r.txt")),
              Utf8ToWindows1251(CoreReport("29.12.1975")->PlainText("\r\n") + "\f\r\n" +
                                CoreReport("30.02.1990")->PlainText("\r\n")));
}

// The report's PDF document, to a file through the atomic save or to standard output, titled
// with its date as the window titles it: the two differ only in when they were made.
TEST_F(CliFiles, PdfIsTheDocumentOfTheReport) {
    ASSERT_EQ(RunCommand({"--format", "pdf", "-o", PathText("a.pdf"), "4.1.2000"}).Status, ExitOk);
    const std::unique_ptr<QTextDocument> titled =
        platform::ReportDocument(*CoreReport("04.01.2000"));
    titled->setMetaInformation(QTextDocument::DocumentTitle,
                               QStringLiteral("Ворселин — 04.01.2000"));
    const QByteArray expected =
        pdfreadback::WithoutCreationDate(platform::ReportPdf(*titled, platform::LocalePaper()));
    const QByteArray file = QByteArray::fromStdString(ReadFile(Path("a.pdf")));
    EXPECT_TRUE(file.startsWith("%PDF-"));
    EXPECT_EQ(pdfreadback::Info(Path("a.pdf"), QStringLiteral("Title")),
              QStringLiteral("Ворселин — 04.01.2000"));
    EXPECT_TRUE(pdfreadback::WithoutCreationDate(file) == expected);
    const Result out = RunCommand({"--format", "pdf", "4.1.2000"});
    EXPECT_EQ(out.Status, ExitOk);
    EXPECT_TRUE(pdfreadback::WithoutCreationDate(QByteArray::fromStdString(out.Out)) == expected);
    EXPECT_EQ(Entries(), QStringList({"a.pdf"}));
}

// The square's page, book or classical, as the window saves it: to a file or to standard
// output, one date only, its text read back as the square's.
TEST_F(CliFiles, SquarePdfIsTheWindowsPage) {
    for (const bool classical : {false, true}) {
        std::vector<std::string> args{"--square", "--format", "pdf", "-o", PathText("s.pdf")};
        if (classical) {
            args.insert(args.begin(), "--classical");
        }
        args.push_back("8.2.2001");
        ASSERT_EQ(RunCommand(args).Status, ExitOk);
        const BirthDate date{8, 2, 2001};
        const QStringList lines =
            platform::SquareTextLines(classical ? ClassicalSquareText(date) : SquareText(date));
        const QByteArray expected = pdfreadback::WithoutCreationDate(
            platform::SquarePdf(classical ? ClassicalSquareLayout(date) : BookSquareLayout(date),
                                platform::SquarePageTitle(date), platform::LocalePaper()));
        const QByteArray file = QByteArray::fromStdString(ReadFile(Path("s.pdf")));
        EXPECT_TRUE(pdfreadback::WithoutCreationDate(file) == expected) << classical;
        EXPECT_EQ(pdfreadback::Info(Path("s.pdf"), QStringLiteral("Title")),
                  QStringLiteral("Ворселин — квадрат — 08.02.2001"));
        EXPECT_EQ(pdfreadback::Lines(Path("s.pdf")).front(), lines.front());
        args.erase(std::find(args.begin(), args.end(), "-o"), args.end() - 1);
        const Result out = RunCommand(args);
        EXPECT_EQ(out.Status, ExitOk) << out.Err;
        EXPECT_TRUE(pdfreadback::WithoutCreationDate(QByteArray::fromStdString(out.Out)) ==
                    expected);
    }
    const Result two = RunCommand({"--square", "--format", "pdf", "-o", PathText("x.pdf"), "-"},
                                  "1.1.1990\n2.2.1990\n");
    EXPECT_EQ(two.Status, ExitBadInput);
    EXPECT_NE(two.Err.find("вмещает один квадрат"), std::string::npos) << two.Err;
    EXPECT_EQ(Entries(), QStringList({"s.pdf"}));
}

TEST_F(CliFiles, ASecondReportForRtfWritesNothing) {
    const Result r =
        RunCommand({"--format", "rtf", "-o", PathText("x.rtf"), "-"}, "29.12.1975\n01.01.1998\n");
    EXPECT_EQ(r.Status, ExitBadInput);
    EXPECT_NE(r.Err.find("один отчёт"), std::string::npos);
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_EQ(RunCommand({"--format", "rtf", "-"}, "29.12.1975\n01.01.1998\n").Out, "");

    // Nor for a PDF; the file saved before stays.
    {
        QFile old(Path("x.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const Result pdf =
        RunCommand({"--format", "pdf", "-o", PathText("x.pdf"), "-"}, "29.12.1975\n01.01.1998\n");
    EXPECT_EQ(pdf.Status, ExitBadInput);
    EXPECT_NE(pdf.Err.find("документ PDF вмещает один отчёт"), std::string::npos) << pdf.Err;
    EXPECT_EQ(ReadFile(Path("x.pdf")), "old");
    EXPECT_EQ(RunCommand({"--format", "pdf", "-"}, "29.12.1975\n01.01.1998\n").Out, "");
}

// A failed write or read is an error, never a success with a short output.
TEST(CliStreams, WriteAndReadFailuresExitWithOne) {
    if (std::FILE* full = std::fopen("/dev/full", "w")) {
        const Result r = RunCommand({"29.12.1975"}, {}, full);
        std::fclose(full);
        EXPECT_EQ(r.Status, ExitWriteFailed);
        EXPECT_NE(r.Err.find(std::strerror(ENOSPC)), std::string::npos) << r.Err;
    }

    const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    const File out(std::tmpfile());
    const File err(std::tmpfile());
    CliEnvironment env;
    env.InFd = directory;
    env.Out = out.get();
    env.Err = err.get();
    env.Today = Today;
    env.FormatDate = FormatDateRussian;
    const std::vector<std::string_view> args{"--numbers", "-"};
    EXPECT_EQ(RunCli(args, env), ExitWriteFailed);
    ::close(directory);
    EXPECT_NE(ReadAll(err.get()).find("ошибка чтения стандартного ввода"), std::string::npos);
}

std::string NumbersOfArguments(const std::vector<std::string>& dates) {
    std::vector<std::string> args{"--numbers", "--"};
    args.insert(args.end(), dates.begin(), dates.end());
    const Result r = RunCommand(args);
    EXPECT_EQ(r.Status, ExitOk) << r.Err;
    return r.Out;
}

// More than one input block: lines cut by a block end must come out whole.
TEST(CliStreams, StandardInputGivesTheSameNumbersAsArguments) {
    std::vector<std::string> dates;
    std::string input;
    for (int i = 0; i < 250000; ++i) {
        std::string date = std::to_string(1 + i % 31) + (i % 3 == 0 ? "." : "-") +
                           std::to_string(1 + i % 12) + "." + std::to_string(1890 + i % 8110);
        if (i % 7 == 0) {
            date = " " + date + " ";
        }
        input += date;
        input += i % 5 == 0 ? "\r\n" : "\n";
        dates.push_back(std::move(date));
    }
    input.pop_back(); // the last line without its line end
    if (input.back() == '\r') {
        input.pop_back();
    }
    ASSERT_GT(input.size(), size_t{2} << 20); // two input blocks and more

    const Result r = RunCommand({"--numbers", "-"}, input);
    EXPECT_EQ(r.Status, ExitOk) << r.Err.substr(0, 500);
    EXPECT_EQ(r.Out, NumbersOfArguments(dates));
}

class NumbersJobs : public testing::TestWithParam<int> {};

// However many threads make the CSV, the rows and the messages come in input order, with the
// line numbers of the whole input: dates, texts that are no date, a line too long and empty
// lines across many chunks, and arguments before and after the input. Into one file (2>&1),
// each message stands after the rows of the lines before it.
TEST_P(NumbersJobs, KeepInputOrder) {
    std::vector<std::string> dates{"29.12.1975"};
    std::string input;
    std::string messages;
    std::vector<std::pair<size_t, std::string>> messageAfter; // the rows before, the message
    uint64_t line = 0;
    const auto message = [&](const std::string& text) {
        messages += text;
        messageAfter.emplace_back(dates.size(), text);
    };
    const auto reject = [&](const std::string& text) {
        message(std::string(ProgramName) + ": стандартный ввод, строка " + std::to_string(line) +
                ": дата не распознана: «" + text +
                "» — ожидается ДД.ММ.ГГГГ, например 01.01.1998\n");
    };
    for (int i = 0; i < 200000; ++i) {
        ++line;
        if (i % 9973 == 5) {
            const std::string text = "x" + std::to_string(i);
            input += text + "\n";
            reject(text);
        } else if (i == 100000) {
            input += std::string((size_t{1} << 20) + 1, '1') + "\n";
            message(std::string(ProgramName) + ": стандартный ввод, строка " +
                    std::to_string(line) + ": строка длиннее 1048576 байт пропущена\n");
        } else if (i % 1000 == 7) {
            input += i % 2000 == 7 ? "\n" : "\r\n";
        } else {
            std::string date = std::to_string(1 + i % 28) + "." + std::to_string(1 + i % 12) + "." +
                               std::to_string(1890 + i % 8110);
            input += date + (i % 3 == 0 ? "\r\n" : "\n");
            dates.push_back(std::move(date));
        }
    }
    dates.push_back("01.01.1998");

    const Result r = RunCommand(
        {"--numbers", "--jobs", std::to_string(GetParam()), "29.12.1975", "-", "01.01.1998"},
        input);
    EXPECT_EQ(r.Status, ExitBadInput);
    EXPECT_EQ(r.Err, messages);
    const std::string csv = NumbersOfArguments(dates);
    EXPECT_EQ(r.Out, csv);

    // The header and one row a date, the messages put in between.
    std::string together;
    size_t rows = 0;
    size_t at = 0;
    const auto rowsUpTo = [&](size_t count) {
        for (; rows <= count; ++rows) { // the header first
            const size_t end = csv.find('\n', at) + 1;
            together.append(csv, at, end - at);
            at = end;
        }
    };
    for (const auto& [before, text] : messageAfter) {
        rowsUpTo(before);
        together += text;
    }
    together.append(csv, at);
    const Result both = RunCommand(
        {"--numbers", "--jobs", std::to_string(GetParam()), "29.12.1975", "-", "01.01.1998"}, input,
        nullptr, true);
    EXPECT_TRUE(both.Out == together) << "messages out of place";
}

INSTANTIATE_TEST_SUITE_P(Threads, NumbersJobs, testing::Values(1, 2, 7),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Jobs" + std::to_string(info.param);
                         });

struct EncodingCase {
    const char* Name;
    std::string Input;
};

std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Many lines: the input is longer than a read, so a character may be cut between two.
std::u16string ManyDates(std::u16string_view eol) {
    std::u16string text;
    for (int i = 0; i < 20000; ++i) {
        text += u"29.12.1975";
        text += eol;
    }
    return text + u"лишнее 01.01.1998" + std::u16string(eol) + u"\xD800x" + std::u16string(eol) +
           u"09.09.1999 \U0001F600";
}

std::string Utf8Dates(std::string_view eol) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "29.12.1975";
        text += eol;
    }
    return text + "лишнее 01.01.1998" + std::string(eol) + "\xEF\xBF\xBDx" + std::string(eol) +
           "09.09.1999 \U0001F600";
}

class InputEncodings : public testing::TestWithParam<EncodingCase> {};

// A Windows editor's UTF-16 (either byte order, with its mark) is read as its text, and a UTF-8
// byte order mark is no part of the first line: the same dates, the same messages.
TEST_P(InputEncodings, GiveTheSameDatesAsUtf8) {
    for (const char* mode : {"--numbers", "--square"}) {
        const Result expected = RunCommand({mode, "-"}, Utf8Dates("\n"));
        const Result r = RunCommand({mode, "-"}, GetParam().Input);
        EXPECT_EQ(r.Status, ExitBadInput) << mode;
        EXPECT_EQ(r.Out, expected.Out) << mode;
        EXPECT_EQ(r.Err, expected.Err) << mode;
        EXPECT_NE(r.Err.find("строка 20002: дата не распознана: «\uFFFDx»"), std::string::npos)
            << r.Err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputEncodings,
    testing::Values(EncodingCase{"Utf8Mark", "\xEF\xBB\xBF" + Utf8Dates("\r\n")},
                    EncodingCase{"Utf16LittleEndian", Utf16(ManyDates(u"\r\n"), false)},
                    EncodingCase{"Utf16BigEndian", Utf16(ManyDates(u"\n"), true)}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.Name); });

// Into one file (2>&1), a message stands between the texts of the lines before and after it,
// for reports and squares as for the CSV.
TEST(CliStreams, AMessageStandsBetweenTheTextsOfTheLinesAroundIt) {
    struct Case {
        std::vector<std::string> Args;
        std::string Start; // of each text
    };
    const std::string longLine((size_t{1} << 20) + 1, '1');
    for (const Case& c : {Case{{"--today", "2024-03-15", "-"}, "ТАРАМОНДА"},
                          Case{{"--square", "-"}, "Квадрат — "}}) {
        const Result r = RunCommand(c.Args, "1.1.1990\nbad\n2.2.1990\n" + longLine + "\n3.3.1990\n",
                                    nullptr, true);
        EXPECT_EQ(r.Status, ExitBadInput) << c.Start;
        const size_t first = r.Out.find(c.Start);
        const size_t bad = r.Out.find("«bad»");
        const size_t second = r.Out.find(c.Start, first + 1);
        const size_t tooLong = r.Out.find("байт пропущена");
        const size_t third = r.Out.find(c.Start, second + 1);
        ASSERT_NE(third, std::string::npos) << c.Start;
        EXPECT_TRUE(first < bad && bad < second && second < tooLong && tooLong < third)
            << c.Start << ": " << first << " " << bad << " " << second << " " << tooLong << " "
            << third;
    }
}

// With --json-errors the texts that are no date, and a line too long, are objects of their own
// in their places, with the line they came from; standard error stays empty, the status 2.
TEST(CliStreams, JsonErrorsStandInTheStreamInsteadOfMessages) {
    const std::string longLine((size_t{1} << 20) + 1, '1');
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--numbers", "--format=json", "--json-errors", "-"},
          {"--today", "2024-03-15", "--format=json", "--json-errors", "bad", "-"},
          {"--square", "--format=json", "--json-errors", "bad", "-"}}) {
        const bool operand = args[args.size() - 2] == "bad";
        const Result r = RunCommand(args, "1.1.1990\nbad\n\n" + longLine + "\n2.2.1990\n");
        EXPECT_EQ(r.Status, ExitBadInput);
        EXPECT_EQ(r.Err, "");
        std::vector<std::string> lines;
        for (size_t at = 0; at < r.Out.size();) {
            const size_t end = r.Out.find('\n', at);
            lines.push_back(r.Out.substr(at, end - at));
            at = end + 1;
        }
        const std::string error = "\"error\":\"" + RejectedDateMessage("bad") + "\"}";
        std::vector<std::string> expected = {
            "{\"input\":\"1.1.1990\",\"line\":1,", "{\"input\":\"bad\",\"line\":2," + error,
            "{\"line\":4,\"error\":\"строка длиннее 1048576 байт пропущена\"}",
            "{\"input\":\"2.2.1990\",\"line\":5,"};
        if (operand) {
            expected.insert(expected.begin(), "{\"input\":\"bad\"," + error);
        }
        ASSERT_EQ(lines.size(), expected.size()) << r.Out.substr(0, 300);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with(expected[i])) << lines[i].substr(0, 200);
        }
    }
}

TEST(CliStreams, ALineLongerThanTheBufferIsSkippedAlone) {
    constexpr size_t Buffer = size_t{1} << 20;
    // The longest line read (blanks are ignored in a date), and one byte more.
    const std::string fits = std::string(Buffer - 10, ' ') + "01.01.1998";
    const std::string tooLong(Buffer + 1, ' ');
    const std::string input =
        "29.12.1975\n" + fits + "\n" + tooLong + "01.01.1998\n09.09.1999\n\n" + tooLong;

    const Result r = RunCommand({"--numbers", "-"}, input);
    EXPECT_EQ(r.Status, ExitBadInput);
    EXPECT_EQ(r.Out, NumbersOfArguments({"29.12.1975", "01.01.1998", "09.09.1999"}));
    EXPECT_NE(r.Err.find("строка 3: строка длиннее 1048576 байт пропущена"), std::string::npos)
        << r.Err.substr(0, 300);
    EXPECT_NE(r.Err.find("строка 6: строка длиннее"), std::string::npos);
    EXPECT_EQ(r.Err.find("строка 5"), std::string::npos); // an empty line is no date
}

struct MessageTextCase {
    const char* Name;
    std::vector<std::string> Args;
    std::string Shown; // part of standard error
};

class MessageText : public testing::TestWithParam<MessageTextCase> {};

// Echoed texts never act on a terminal: every control character (C0, DEL, C1) and every byte
// that is no UTF-8 is shown as an escape; a long date is cut, a path never.
TEST_P(MessageText, ShowsEveryByteSafely) {
    const MessageTextCase& c = GetParam();
    const Result r = RunCommand(c.Args);
    EXPECT_NE(r.Status, ExitOk);
    for (const char control : {'\x1b', '\x7f', '\t', '\r'}) {
        EXPECT_EQ(r.Err.find(control), std::string::npos) << r.Err;
    }
    EXPECT_EQ(r.Err.find("\xc2\x9b"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find(c.Shown), std::string::npos) << r.Err;
}

const std::string LongPath = "/" + std::string(120, 'p') + "/missing/report.txt";

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageText,
    testing::Values(
        MessageTextCase{"EscapeInDate", {"--", "\x1b[31mx"}, "«\\x1B[31mx»"},
        MessageTextCase{"EscapeInOption", {"--bog\x1b[2Jus"}, "«--bog\\x1B[2Jus»"},
        MessageTextCase{"C1InDate",
                        {"--", "\xc2\x9b"
                               "31m"},
                        "«\\u009B31m»"},
        MessageTextCase{"DeleteAndTab", {"--", "x\x7f\ty"}, "«x\\x7F\\x09y»"},
        MessageTextCase{"CrInFormat", {"--format", "rtf\r"}, "«rtf\\x0D»"},
        MessageTextCase{"BrokenByte", {"--", "\xff.1.1990"}, "«\\xFF.1.1990»"},
        MessageTextCase{
            "LongDateIsCut", {"--", std::string(200, 'y')}, "«" + std::string(80, 'y') + "…»"},
        MessageTextCase{"LongPathIsWhole", {"-o", LongPath, "01.01.1990"}, "«" + LongPath + "»"},
        MessageTextCase{"EscapeInPath",
                        {"-o", "/missing/\x1b]0;x\x07", "01.01.1990"},
                        "«/missing/\\x1B]0;x\\x07»"}),
    [](const testing::TestParamInfo<MessageTextCase>& info) {
        return std::string(info.param.Name);
    });

struct LineEndCase {
    const char* Name;
    std::string Input;
};

class LineEnds : public testing::TestWithParam<LineEndCase> {};

// LF, CR LF and a lone CR (old Mac files) each end a line, also where a block of input ends
// between the CR and the LF: the same dates, the same line numbers.
TEST_P(LineEnds, EachEndsALine) {
    const Result r = RunCommand({"--numbers", "-"}, GetParam().Input);
    EXPECT_EQ(r.Status, ExitBadInput);
    EXPECT_EQ(r.Out, NumbersOfArguments({"01.01.1998", "09.09.1999", "29.12.1975"}));
    EXPECT_NE(r.Err.find("строка 4: дата не распознана: «x»"), std::string::npos) << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
}

// The first block of input is the longest line and one byte: here that line and its CR.
const std::string LongestDateLine = std::string((size_t{1} << 20) - 10, ' ') + "01.01.1998";

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnds,
    testing::Values(LineEndCase{"Lf", "01.01.1998\n09.09.1999\n29.12.1975\nx\n"},
                    LineEndCase{"CrLf", "01.01.1998\r\n09.09.1999\r\n29.12.1975\r\nx"},
                    LineEndCase{"Cr", "01.01.1998\r09.09.1999\r29.12.1975\rx\r"},
                    LineEndCase{"Mixed", "01.01.1998\r09.09.1999\n29.12.1975\r\nx\r\n"},
                    LineEndCase{"CrLfAcrossBlocks",
                                LongestDateLine + "\r\n09.09.1999\r\n29.12.1975\r\nx\r\n"},
                    LineEndCase{"CrAcrossBlocks", LongestDateLine + "\r09.09.1999\r29.12.1975\rx"}),
    [](const testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.Name); });

struct EmptyCase {
    const char* Name;
    std::vector<std::string> Args; // "-o" is followed by a file in the temporary folder
    std::string Input;             // no date in it
    int Status;
    bool File;        // a file is written
    std::string Text; // what it or standard output holds
    std::string Message;
};

class EmptyInput : public CliFiles, public testing::WithParamInterface<EmptyCase> {};

// Input without a date: text and CSV hold what they can hold then (no report; the header),
// an RTF document cannot hold no report and is not written.
TEST_P(EmptyInput, WritesOnlyWhatTheFormatCanHold) {
    const EmptyCase& c = GetParam();
    std::vector<std::string> args = c.Args;
    const bool toFile = std::find(args.begin(), args.end(), "-o") != args.end();
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "-o") {
            args[i + 1] = PathText("out");
        }
    }
    const Result r = RunCommand(args, c.Input);
    EXPECT_EQ(r.Status, c.Status);
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    if (c.Message.empty()) {
        EXPECT_EQ(r.Err, "");
    }
    if (toFile) {
        EXPECT_EQ(Entries(), c.File ? QStringList{"out"} : QStringList());
        if (c.File) {
            EXPECT_EQ(ReadFile(Path("out")), c.Text);
        }
    } else {
        EXPECT_EQ(r.Out, c.Text);
    }
}

const std::string NoDateForRtf = "на входе нет ни одной даты; документ RTF не записан";

INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyInput,
    testing::Values(
        EmptyCase{"RtfFile", {"--format", "rtf", "-o", "", "-"}, "", 2, false, "", NoDateForRtf},
        EmptyCase{"RtfBlankLines", {"--format", "rtf", "-"}, "\n\r\n", 2, false, "", NoDateForRtf},
        EmptyCase{"TextFile", {"-o", "", "-"}, "", 0, true, "", ""},
        EmptyCase{"Text", {"-"}, "\n", 0, false, "", ""},
        EmptyCase{"CsvFile",
                  {"--numbers", "-o", "", "-"},
                  "",
                  0,
                  true,
                  std::string(NumbersCsvHeader),
                  ""},
        EmptyCase{"Csv", {"--numbers", "-"}, "\r\n", 0, false, std::string(NumbersCsvHeader), ""}),
    [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorselin::cli
