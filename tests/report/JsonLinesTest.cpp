// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/JsonLines.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vorselin {
namespace {

// Checks the JSON written for strings, input sources, errors, reports, numbers and squares. The
// functions append to a string the caller owns, so the tests clear it between calls or look for
// what stood there before. The string tests come first because the texts inside the larger objects
// need the same escaping. Objects for a date are mostly checked at their start and end, and each
// finished object ends with a line feed.
std::string Json(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

// Escapes wherever they fall against the eight-byte steps: first, last, in a short tail, in
// the overlap of the last word.
TEST(JsonString, EscapesQuotesBackslashesAndControlsAnywhere) {
    EXPECT_EQ(Json(""), "\"\"");
    EXPECT_EQ(Json("\""), "\"\\\"\"");
    EXPECT_EQ(Json("abcdefgh\\"), "\"abcdefgh\\\\\"");
    // The quote is byte 7 of 11, the last of the first eight. A last word over bytes 3 to 10 meets
    // it again, and it must still be escaped just once.
    EXPECT_EQ(Json("abcdefg\"hij"), "\"abcdefg\\\"hij\"");
    EXPECT_EQ(Json("a\tb\nc\rd\x01\x1f"), "\"a\\tb\\nc\\rd\\u0001\\u001f\"");
    // JSON demands escapes only below 0x20, so 0x7f passes as it is, like the UTF-8 text.
    EXPECT_EQ(Json("Воля — «да»\x7f"), "\"Воля — «да»\x7f\"");
}

// Bytes that are no UTF-8 become U+FFFD, one each, so that every object is valid JSON whatever
// the input's bytes; well-formed sequences of every length stay.
TEST(JsonString, WritesEachByteThatIsNoUtf8AsAReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    // "ab\x80" is cut from "cdefghij" because c to f are hex digits and would be read into the
    // escape.
    for (const auto& [text, expected] : std::initializer_list<std::pair<std::string, std::string>>{
             {"\xff", r},
             {"ab\x80"
              "cdefghij",
              "ab" + r + "cdefghij"},
             {"\xC0\x80", r + r},                      // overlong
             {"\xED\xA0\x80", r + r + r},              // a surrogate
             {"\xF4\x90\x80\x80", r + r + r + r},      // past U+10FFFF
             {"12345678\xE2\x82", "12345678" + r + r}, // cut short at the end
             {"ж€😀\xF0\x9F\x98\x80", "ж€😀😀"},
         }) {
        EXPECT_EQ(Json(text), "\"" + expected + "\"") << text;
    }
}

TEST(SourceJson, NamesTheInputAndItsLineOrTheError) {
    std::string out;
    // The input is repeated as typed, with its blank, slashes and quotes, while Date gives the
    // same day in the usual form.
    const JsonSource fromStream{" 29/12/1975 \"x\"", 3};
    AppendNumbersJson(out, {29, 12, 1975}, false, &fromStream);
    EXPECT_TRUE(
        out.starts_with("{\"input\":\" 29/12/1975 "
                        "\\\"x\\\"\",\"line\":3,\"Date\":\"29.12.1975\",\"FirstNumber\":36,"))
        << out;
    out.clear();
    const JsonSource operand{"29.12.1975", 0};
    AppendSquareJson(out, {29, 12, 1975}, false, &operand);
    EXPECT_TRUE(out.starts_with("{\"input\":\"29.12.1975\",\"Date\":")) << out;
    out.clear();
    AppendErrorJson(out, {"32.12.1975\xff", 7}, "дата не распознана");
    EXPECT_EQ(
        out,
        "{\"input\":\"32.12.1975\xEF\xBF\xBD\",\"line\":7,\"error\":\"дата не распознана\"}\n");
    out.clear();
    // Without a text to repeat, the "input" field is left out too, and the line number alone tells
    // where the error was.
    AppendErrorJson(out, {std::nullopt, 8}, "строка длиннее");
    EXPECT_EQ(out, "{\"line\":8,\"error\":\"строка длиннее\"}\n");
}

// The name must be one of the plan's, as the found row is dereferenced directly. The result refers
// into the plan itself, and the tests store its address in model.Parts.
const ReportPlanEntry& Row(std::string_view name) {
    const std::span<const ReportPlanEntry> plan = ReportPlan();
    return *std::find_if(plan.begin(), plan.end(),
                         [&](const auto& row) { return row.Name == name; });
}

TEST(ReportJson, GivesTheTextItsLinesWithTheirPartsThePartsValuesAndTheNumbers) {
    ReportModel model;
    PlainReportWriter& w = model.Lines;
    w.AddLine({});
    w.AddHeading("Заголовок");
    w.AddBar("Воля         : ", 3);
    w.AddLine("a \"quoted\" line\\ of more than eight bytes");
    w.AddLine("one\rtwo");
    // The last two numbers are the part's first entry and the one past its last. The entries are 0
    // to 4, so topLine has entry 0, nextLife has none (1 to 1) and lifeNumbers has 1 to 4.
    // "one\rtwo" is a single entry here, though the JSON lists it as two lines.
    model.Parts = {{&Row("topLine"), {0}, 0, 1},
                   {&Row("nextLife"), {1, 2, 3, 4, 5, 6}, 1, 1},
                   {&Row("lifeNumbers"), {5, 3, 7}, 1, 5}};
    std::string out = "before";
    AppendReportJson(out, {29, 12, 1975}, model);
    // nextLife has no lines, yet it still appears under "parts" with its values, so a reader can
    // tell an empty part from one left out.
    const std::string expected =
        "before{\"Date\":\"29.12.1975\","
        "\"text\":\"\\nЗаголовок\\nВоля         : ***\\na \\\"quoted\\\" line\\\\ of more than "
        "eight bytes\\none\\ntwo\\n\","
        "\"lines\":[{\"kind\":\"line\",\"text\":\"\",\"section\":\"topLine\",\"part\":\"topLine\"},"
        "{\"kind\":\"heading\",\"text\":\"Заголовок\",\"section\":\"character\",\"part\":"
        "\"lifeNumbers\"},"
        "{\"kind\":\"bar\",\"text\":\"Воля         : ***\",\"stars\":3,\"section\":\"character\","
        "\"part\":\"lifeNumbers\"},"
        "{\"kind\":\"line\",\"text\":\"a \\\"quoted\\\" line\\\\ of more than eight bytes\","
        "\"section\":\"character\",\"part\":\"lifeNumbers\"},"
        "{\"kind\":\"line\",\"text\":\"one\",\"section\":\"character\",\"part\":\"lifeNumbers\"},"
        "{\"kind\":\"line\",\"text\":\"two\",\"section\":\"character\",\"part\":\"lifeNumbers\"}],"
        "\"parts\":[{\"section\":\"topLine\",\"part\":\"topLine\",\"values\":{}},"
        "{\"section\":\"nextLife\",\"part\":\"nextLife\",\"values\":{\"shown\":1,\"sideA\":2,"
        "\"nextYear\":3,\"code\":4,\"monthLetter\":5,\"position\":6}},"
        "{\"section\":\"character\",\"part\":\"lifeNumbers\",\"values\":{\"goal\":5,\"task\":3,"
        "\"condition\":7}}],"
        "\"FirstNumber\":36,";
    // Only the beginning is compared in full; the fields of numbers follow it, and the next check
    // looks at their end.
    EXPECT_EQ(out.substr(0, expected.size()), expected);
    EXPECT_TRUE(out.ends_with(",\"LineSums5\":5}\n")) << out;
    EXPECT_EQ(out.find("\"date\""), std::string::npos); // one spelling, as the other objects'
}

// Each carriage return starts an entry with its part's names: the room counts them all.
TEST(ReportJson, HasRoomForALineOfCarriageReturns) {
    ReportModel model;
    // 5000 carriage returns split one entry into 5001 empty lines, so a single byte of text grows
    // into a whole JSON entry.
    model.Lines.AddLine(std::string(5000, '\r'));
    model.Parts = {{&Row("lifeNumbers"), {5, 3, 7}, 0, 1}};
    std::string out;
    AppendReportJson(out, {29, 12, 1975}, model);
    size_t entries = 0;
    // The closing brace in the pattern picks out the line entries: under "parts" the same name is
    // followed by a comma and the values.
    for (size_t at = 0; (at = out.find("\"part\":\"lifeNumbers\"}", at)) != std::string::npos;
         ++at) {
        ++entries;
    }
    EXPECT_EQ(entries, 5001u);
}

TEST(NumbersJson, NamesEveryColumnOfTheCsv) {
    std::string out;
    AppendNumbersJson(out, {29, 12, 1975}, false);
    EXPECT_TRUE(out.starts_with("{\"Date\":\"29.12.1975\",\"FirstNumber\":36,\"SecondNumber\":9,"))
        << out;
    EXPECT_TRUE(out.ends_with(",\"LineSums5\":5}\n")) << out;
    out.clear();
    // With true the square is the classical one, as the title in its text shows.
    AppendSquareJson(out, {29, 12, 1975}, true);
    EXPECT_TRUE(out.starts_with("{\"Date\":\"29.12.1975\",\"FirstNumber\":36,")) << out;
    EXPECT_NE(out.find(",\"Diagonal357\":"), std::string::npos) << out;
    EXPECT_NE(out.find(",\"text\":\"Классический квадрат — 29.12.1975\\n"), std::string::npos);
    // The text is the last field, so its closing quote stands right before the brace.
    EXPECT_TRUE(out.ends_with("\"}\n"));
}

} // namespace
} // namespace vorselin
