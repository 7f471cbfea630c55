// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The web page's binding, built natively: the page reads exactly what the core writes, and a
// rejected text keeps the last report.
#include "web/WebReport.h"

#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/RichDocument.h"
#include "report/RtfWriter.h"
#include "report/SquareText.h"
#include "report/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

using namespace vorselin;

std::string File(int rtf, int letterPaper = 0) {
    const char* bytes = VorselinFile(rtf, letterPaper);
    return std::string(bytes, static_cast<size_t>(VorselinFileSize()));
}

TEST(WebReport, HandsOutTheCoreReportItsLinesFilesAndSquare) {
    ASSERT_EQ(VorselinCalculate(" 29 . 12 . 1975 ", 2023, 12, 20), 1);
    PlainReportWriter expected;
    WriteReport(expected, {29, 12, 1975}, PlanDays(MakeDate(2023, 12, 20), FormatDateRussian));

    ASSERT_EQ(VorselinLineCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const int n = static_cast<int>(i);
        EXPECT_EQ(VorselinLineText(n), expected.Text(i)) << i;
        EXPECT_EQ(VorselinLineKind(n), static_cast<int>(expected.Kind(i))) << i;
        EXPECT_EQ(VorselinLineStars(n), expected.Stars(i)) << i;
    }
    EXPECT_EQ(File(0), Utf8ToWindows1251(expected.PlainText("\r\n")));
    RichDocument rich = RichDocumentFromReport(expected, "Courier New", 10.0);
    for (const PaperSize paper : {A4Paper, LetterPaper}) {
        rich.Paper = paper;
        EXPECT_EQ(File(1, paper.WidthTwips == LetterPaper.WidthTwips), WriteRtf(rich));
    }
    EXPECT_EQ(VorselinSquareText(), SquareText({29, 12, 1975}, "\n"));
    EXPECT_EQ(VorselinBirthDay(), 29);
    EXPECT_EQ(VorselinBirthMonth(), 12);
    EXPECT_EQ(VorselinBirthYear(), 1975);
}

TEST(WebReport, KeepsTheLastReportOnARejectedTextOrToday) {
    ASSERT_EQ(VorselinCalculate("1.2.1990", 2024, 3, 15), 1);
    const int count = VorselinLineCount();
    const std::string text = File(0);

    struct Case {
        const char* Typed;
        int Year, Month, Day;
    };
    for (const Case& c :
         {Case{"32.12.1975", 2024, 3, 15}, Case{"1.1.1889", 2024, 3, 15}, Case{"", 2024, 3, 15},
          Case{"29.12.1975", 2024, 2, 30}, Case{"29.12.1975", 2024, 13, 1}}) {
        EXPECT_EQ(VorselinCalculate(c.Typed, c.Year, c.Month, c.Day), 0) << c.Typed;
        EXPECT_EQ(VorselinLineCount(), count) << c.Typed;
        EXPECT_EQ(File(0), text) << c.Typed;
        EXPECT_EQ(VorselinBirthDay(), 1) << c.Typed;
    }
}

// The page saves, for a Russian browser, exactly what the command line writes with -o in a
// Russian locale (and so what the program saves).
TEST(WebReport, SavesWhatTheCommandLineWrites) {
    if (std::string_view(VORSELIN_REPORT_EXE).empty()) {
        GTEST_SKIP() << "built without the command line";
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("vorselin-web-binding-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_EQ(VorselinCalculate("29.12.1975", 2024, 3, 15), 1);
    for (const auto& [format, rtf] : {std::pair{"text", 0}, std::pair{"rtf", 1}}) {
        const std::filesystem::path file = dir / (std::string("report.") + format);
        const std::string command = std::string("LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 '") +
                                    VORSELIN_REPORT_EXE + "' --today 2024-03-15 --format " +
                                    format + " -o '" + file.string() + "' 29.12.1975";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(file, std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(File(rtf), written) << format;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
