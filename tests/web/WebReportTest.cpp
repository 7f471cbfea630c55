// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The web page's binding, built natively: the page reads exactly what the core writes, and a
// rejected text keeps the last report.
#include "web/WebReport.h"

#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/FileFormats.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/RichDocument.h"
#include "report/RtfWriter.h"
#include "report/SquareText.h"
#include "report/TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using namespace vorselin;

std::string File(FileFormat format, int letterPaper = 0) {
    const char* bytes = VorselinFile(static_cast<int>(format), letterPaper);
    return std::string(bytes, static_cast<size_t>(VorselinOutputSize()));
}

// What the page does: the text into the core's room, then the call that reads it.
int Put(std::string_view text) {
    std::copy(text.begin(), text.end(), VorselinInput(static_cast<int>(text.size())));
    return static_cast<int>(text.size());
}

int Calculate(std::string_view typed, int year, int month, int day) {
    return VorselinCalculate(Put(typed), year, month, day);
}

std::string Output(const char* text) {
    return std::string(text, static_cast<size_t>(VorselinOutputSize()));
}

// The code points of valid UTF-8 as UTF-16, and back, as a browser's strings hold them.
std::u16string Utf16(std::string_view utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += n;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf8(std::u16string_view utf16) {
    std::string out;
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// What the page keeps: the text of every piece handed out, for as long as its generation.
std::map<uint32_t, std::string> PieceTexts;
uint32_t PieceGeneration = 0;

// The report of the last VorselinReportPieces as the page joins it; adds to problems a piece
// handed out twice or never.
std::string JoinPieces(const char* base, std::string& problems) {
    const uint32_t* words = VorselinPieceWords();
    if (words[0] != PieceGeneration) {
        PieceTexts.clear();
        PieceGeneration = words[0];
    }
    // As the page cuts them from the string of the new texts: in UTF-16 code units.
    const std::u16string fresh = Utf16(std::string_view(base, words[2]));
    std::string joined;
    for (uint32_t i = 0; i < words[1]; ++i) {
        const uint32_t* piece = words + 3 + 3 * size_t{i};
        if (piece[2] != 0 &&
            !PieceTexts.emplace(piece[0], Utf8(fresh.substr(piece[1], piece[2]))).second) {
            problems += " piece " + std::to_string(i) + " handed out again";
        }
        const auto known = PieceTexts.find(piece[0]);
        if (known == PieceTexts.end()) {
            problems += " piece " + std::to_string(i) + " never handed out";
        } else {
            joined += known->second;
        }
    }
    return joined;
}

TEST(WebReport, HandsOutTheCoreReportItsLinesFilesAndSquare) {
    ASSERT_EQ(Calculate(" 29 . 12 . 1975 ", 2023, 12, 20), 1);
    PlainReportWriter expected;
    WriteReport(expected, {29, 12, 1975}, PlanDays(MakeDate(2023, 12, 20), FormatDateRussian));

    ASSERT_EQ(VorselinLineCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const int n = static_cast<int>(i);
        EXPECT_EQ(VorselinLineText(n), expected.Text(i)) << i;
        EXPECT_EQ(VorselinLineKind(n), static_cast<int>(expected.Kind(i))) << i;
        EXPECT_EQ(VorselinLineStars(n), expected.Stars(i)) << i;
    }
    EXPECT_EQ(File(FileFormat::Text), Utf8ToWindows1251(expected.PlainText("\r\n")));
    RichDocument rich = RichDocumentFromReport(expected, "Courier New", 10.0);
    for (const PaperSize paper : {A4Paper, LetterPaper}) {
        rich.Paper = paper;
        EXPECT_EQ(File(FileFormat::Rtf, paper.WidthTwips == LetterPaper.WidthTwips),
                  WriteRtf(rich));
    }
    EXPECT_EQ(Output(VorselinReportText()), expected.PlainText("\n"));
    EXPECT_EQ(Output(VorselinSquareText()), SquareText({29, 12, 1975}, "\n"));
    EXPECT_EQ(Output(VorselinClassicalSquareText()), ClassicalSquareText({29, 12, 1975}, "\n"));
    // The parts the page builds its tables from: the classical grid from line 11 to 22, its
    // diagonals last.
    const std::string book = Output(VorselinSquareLayout(0));
    EXPECT_EQ(book.rfind("{\"lines\":[\"Квадрат — 29.12.1975\",\"\",", 0), 0u) << book;
    EXPECT_NE(book.find("\"cells\":[[\"11\",\"—\",\"77\"],[\"222\",\"55\",\"—\"],"
                        "[\"3\",\"6\",\"999\"]],\"rows\":[{\"value\":\"4\",\"name\":\"Воля\","
                        "\"digits\":\"1-4-7\"}"),
              std::string::npos)
        << book;
    EXPECT_NE(book.find(",\"diagonals\":[]}"), std::string::npos) << book;
    const std::string classical = Output(VorselinSquareLayout(1));
    EXPECT_NE(classical.find("\"gridFirst\":11,\"gridEnd\":22,"), std::string::npos) << classical;
    EXPECT_NE(classical.find("\"diagonals\":[{\"value\":\"7\",\"name\":\"Духовность\","
                             "\"digits\":\"1-5-9\"},{\"value\":\"5\",\"name\":\"Темперамент\","
                             "\"digits\":\"3-5-7\"}]}"),
              std::string::npos)
        << classical;
    EXPECT_STREQ(VorselinBirthText(), "29.12.1975");
}

// The page draws each kind of line from the core's style table, its kinds by their numbers.
TEST(WebReport, ConstantsHoldTheLineKindsAndTheirStyles) {
    const std::string constants = VorselinConstants();
    EXPECT_NE(constants.find("\"lineKinds\":{\"plain\":0,\"heading\":1,\"bar\":2}"),
              std::string::npos)
        << constants;
    EXPECT_NE(constants.find("\"lineStyles\":[{\"centred\":false,\"indentPoints\":10,\"color\":"
                             "null,\"bold\":false,\"starsColor\":null},{\"centred\":true,"
                             "\"indentPoints\":10,\"color\":\"#00009A\",\"bold\":true,"
                             "\"starsColor\":null},{\"centred\":false,\"indentPoints\":10,"
                             "\"color\":null,\"bold\":false,\"starsColor\":\"#008800\"}]"),
              std::string::npos)
        << constants;
}

// The numbers as an object say what the CSV says, under its names: the date as its text.
// The name comes quoted by the page; the formats named are those the page saves.
TEST(WebReport, TellsAnUnknownFormatTheFormatsItSaves) {
    EXPECT_STREQ(VorselinUnknownFormat(Put("«pdf»")),
                 "неизвестный формат «pdf» — ожидается text, utf8 или rtf");
}

TEST(WebReport, NumbersObjectIsTheCsvUnderItsNames) {
    for (const char* typed : {"29.12.1975", "9.1.2000", "31.12.9999"}) {
        ASSERT_EQ(Calculate(typed, 2024, 3, 15), 1);
        for (const int classical : {0, 1}) {
            const std::string csv =
                Output(classical != 0 ? VorselinClassicalNumbersCsv() : VorselinNumbersCsv());
            std::string_view names(csv.data(), csv.find('\n'));
            std::string_view values(csv.data() + names.size() + 1, csv.size() - names.size() - 2);
            std::string expected = "{";
            for (bool first = true; !names.empty(); first = false) {
                const size_t n = names.find(',');
                const size_t v = values.find(',');
                expected += first ? "\"" : ",\"";
                expected += names.substr(0, n);
                expected += first ? "\":\"" + std::string(values.substr(0, v)) + "\""
                                  : "\":" + std::string(values.substr(0, v));
                names.remove_prefix(n == std::string_view::npos ? names.size() : n + 1);
                values.remove_prefix(v == std::string_view::npos ? values.size() : v + 1);
            }
            EXPECT_EQ(Output(VorselinNumbersObject(classical)), expected + "}") << typed;
        }
    }
}

TEST(WebReport, KeepsTheLastReportOnARejectedTextOrToday) {
    ASSERT_EQ(Calculate("1.2.1990", 2024, 3, 15), 1);
    const int count = VorselinLineCount();
    const std::string text = File(FileFormat::Text);

    struct Case {
        const char* Typed;
        int Year, Month, Day;
    };
    for (const Case& c :
         {Case{"32.12.1975", 2024, 3, 15}, Case{"1.1.1889", 2024, 3, 15}, Case{"", 2024, 3, 15},
          Case{"29.12.1975", 2024, 2, 30}, Case{"29.12.1975", 2024, 13, 1}}) {
        EXPECT_EQ(Calculate(c.Typed, c.Year, c.Month, c.Day), 0) << c.Typed;
        EXPECT_EQ(VorselinLineCount(), count) << c.Typed;
        EXPECT_EQ(File(FileFormat::Text), text) << c.Typed;
        EXPECT_STREQ(VorselinBirthText(), "01.02.1990") << c.Typed;
    }
}

// A paste of any length is read as the dialog reads it: the date at its start counts, the
// rest is never a fault.
TEST(WebReport, TakesATextOfAnyLength) {
    std::string text = "29.12.1975";
    text.append(size_t{3} << 20, '7');
    ASSERT_EQ(Calculate(text, 2024, 3, 15), 1);
    EXPECT_STREQ(VorselinBirthText(), "29.12.1975");
    EXPECT_EQ(Calculate(std::string(size_t{3} << 20, '\xff'), 2024, 3, 15), 0);
    EXPECT_STREQ(VorselinBirthText(), "29.12.1975");
}

// A long text handed in parts, as the page hands one: the date anywhere in it counts as in the
// whole text, a part may end inside a character, and the parts stop once the date is read.
TEST(WebReport, ReadsALongTextInParts) {
    const auto inParts = [](std::string_view text, size_t part) {
        int more = 1;
        for (size_t at = 0; more != 0 && at < text.size(); at += part) {
            more = VorselinReadPart(Put(text.substr(at, part)), at == 0 ? 1 : 0);
        }
        return VorselinPutReadText();
    };
    std::string noise;
    for (int i = 0; i < 100000; ++i) {
        noise += "Ððx"; // Ж, an emoji, x
    }
    for (const std::string& text :
         {noise + "1) 29.12.1975" + noise, "15.06.2001" + noise, noise + "32.12.1975", noise}) {
        const int whole = Calculate(text, 2024, 3, 15);
        const std::string birth = VorselinBirthText();
        for (const size_t part : {size_t{1} << 16, size_t{7}}) {
            ASSERT_EQ(VorselinCalculate(inParts(text, part), 2024, 3, 15), whole) << part;
            EXPECT_EQ(VorselinBirthText(), birth);
        }
    }
    EXPECT_EQ(inParts("15.06.2001" + noise, 4), 10);
}

TEST(WebReport, TakesTodayAsTheCommandLineDoes) {
    struct Case {
        const char* Text;
        int Packed;
    };
    for (const Case& c :
         {Case{"2024-03-15", 20240315}, Case{"15.03.2024", 20240315}, Case{"0001-01-01", 10101},
          Case{"9999-12-31", 99991231}, Case{"2024-3-5", 0}, Case{"2024-02-30", 0},
          Case{"0000-01-01", 0}, Case{"", 0}}) {
        EXPECT_EQ(VorselinParseToday(Put(c.Text)), c.Packed) << c.Text;
    }
}

// A script's report comes as numbered pieces: end to end they are the text, a piece has one
// number for as long as the generation lasts, whatever report it came in, and its bytes come
// only with its first report. Another day's plans are other pieces.
TEST(WebReport, HandsTheReportOutInNumberedPieces) {
    struct Case {
        const char* Date;
        int Day;
    };
    for (const Case c : {Case{"29.12.1975", 15}, Case{"1.2.1990", 15}, Case{"29.12.1975", 15},
                         Case{"9.9.1999", 15}, Case{"31.12.9999", 15}, Case{"28.12.1975", 16},
                         Case{"29.12.1975", 16}}) {
        ASSERT_EQ(Calculate(c.Date, 2024, 3, c.Day), 1);
        const std::string text = Output(VorselinReportText());
        const char* base = VorselinReportPieces(Put(c.Date), 2024, 3, c.Day);
        ASSERT_NE(base, nullptr);
        std::string problems;
        EXPECT_EQ(JoinPieces(base, problems), text) << c.Date << " on day " << c.Day;
        EXPECT_EQ(problems, "") << c.Date;
        EXPECT_GT(VorselinPieceWords()[1], 5u) << c.Date;
    }
    std::set<std::string> distinct;
    for (const auto& [number, bytes] : PieceTexts) {
        EXPECT_TRUE(distinct.insert(bytes).second) << "two numbers for one piece " << number;
    }
    // A script's report leaves the view's alone; a text that is no date has none.
    ASSERT_EQ(Calculate("1.2.1990", 2024, 3, 15), 1);
    const std::string shown = Output(VorselinReportText());
    const char* base = VorselinReportPieces(Put("9.9.1999"), 2024, 3, 15);
    ASSERT_NE(base, nullptr);
    std::string problems;
    JoinPieces(base, problems);
    EXPECT_EQ(problems, "");
    EXPECT_EQ(VorselinReportPieces(Put("32.13.1999"), 2024, 3, 15), nullptr);
    EXPECT_EQ(Output(VorselinReportText()), shown);
}

// Pieces known by their values join into the report of every date: a day of every month of
// every year the next-life tables hold and beyond, on two todays.
TEST(WebReport, PiecesJoinIntoTheReportOfEveryDate) {
    size_t checked = 0;
    for (const int today : {15, 16}) {
        const PlanDays days(MakeDate(2024, 3, static_cast<unsigned>(today)), FormatDateRussian);
        for (int year = 1890; year <= 2100; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1 + (year + month) % 3; day <= 31; day += 3) {
                    const std::string date = std::to_string(day) + "." + std::to_string(month) +
                                             "." + std::to_string(year);
                    const char* base = VorselinReportPieces(Put(date), 2024, 3, today);
                    ASSERT_NE(base, nullptr) << date;
                    std::string problems;
                    const std::string joined = JoinPieces(base, problems);
                    ASSERT_EQ(problems, "") << date << " on day " << today;
                    PlainReportWriter expected;
                    WriteReport(expected,
                                BirthDate{static_cast<uint16_t>(day), static_cast<uint16_t>(month),
                                          static_cast<uint16_t>(year)},
                                days);
                    ASSERT_EQ(joined, expected.PlainText("\n")) << date << " on day " << today;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 50000u);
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
    ASSERT_EQ(Calculate("29.12.1975", 2024, 3, 15), 1);
    const auto written = [&](const std::string& options) {
        const std::filesystem::path file = dir / "out";
        const std::string command = std::string("LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 '") +
                                    VORSELIN_REPORT_EXE + "' --today 2024-03-15 " + options +
                                    " -o '" + file.string() + "' 29.12.1975";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    EXPECT_EQ(File(FileFormat::Text), written("--format text"));
    EXPECT_EQ(File(FileFormat::Rtf), written("--format rtf"));
    // The window's UTF-8 text: the lines as the command line prints them.
    EXPECT_EQ(File(FileFormat::Utf8Text), Output(VorselinReportText()));
    EXPECT_EQ(Output(VorselinNumbersCsv()), written("--numbers"));
    EXPECT_EQ(Output(VorselinClassicalSquareText()), written("--classical --square"));
    EXPECT_EQ(Output(VorselinClassicalNumbersCsv()), written("--classical --numbers"));
    std::filesystem::remove_all(dir);
}

} // namespace
