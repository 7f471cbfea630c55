// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/JsonLines.h"
#include "report/PlainReportWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace vorselin {
namespace {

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
    EXPECT_EQ(Json("abcdefg\"hij"), "\"abcdefg\\\"hij\"");
    EXPECT_EQ(Json("a\tb\nc\rd\x01\x1f"), "\"a\\tb\\nc\\rd\\u0001\\u001f\"");
    EXPECT_EQ(Json("Воля — «да»\x7f"), "\"Воля — «да»\x7f\"");
}

TEST(ReportJson, GivesTheTextItsLinesAndTheNumbers) {
    PlainReportWriter w;
    w.AddLine({});
    w.AddHeading("Заголовок");
    w.AddBar("Воля         : ", 3);
    w.AddLine("a \"quoted\" line\\ of more than eight bytes");
    w.AddLine("one\rtwo");
    std::string out = "before";
    AppendReportJson(out, {29, 12, 1975}, w);
    const std::string expected =
        "before{\"date\":\"29.12.1975\","
        "\"text\":\"\\nЗаголовок\\nВоля         : ***\\na \\\"quoted\\\" line\\\\ of more than "
        "eight bytes\\none\\ntwo\\n\","
        "\"lines\":[{\"kind\":\"line\",\"text\":\"\"},{\"kind\":\"heading\",\"text\":\"Заголовок\"}"
        ","
        "{\"kind\":\"bar\",\"text\":\"Воля         : ***\",\"stars\":3},"
        "{\"kind\":\"line\",\"text\":\"a \\\"quoted\\\" line\\\\ of more than eight bytes\"},"
        "{\"kind\":\"line\",\"text\":\"one\"},{\"kind\":\"line\",\"text\":\"two\"}],"
        "\"FirstNumber\":36,";
    EXPECT_EQ(out.substr(0, expected.size()), expected);
    EXPECT_TRUE(out.ends_with(",\"LineSums5\":5}\n")) << out;
    EXPECT_EQ(out.find("\"Date\""), std::string::npos); // "date" says it once
}

TEST(NumbersJson, NamesEveryColumnOfTheCsv) {
    std::string out;
    AppendNumbersJson(out, {29, 12, 1975}, false);
    EXPECT_TRUE(out.starts_with("{\"Date\":\"29.12.1975\",\"FirstNumber\":36,\"SecondNumber\":9,"))
        << out;
    EXPECT_TRUE(out.ends_with(",\"LineSums5\":5}\n")) << out;
    out.clear();
    AppendSquareJson(out, {29, 12, 1975}, true);
    EXPECT_TRUE(out.starts_with("{\"Date\":\"29.12.1975\",\"FirstNumber\":36,")) << out;
    EXPECT_NE(out.find(",\"Diagonal357\":"), std::string::npos) << out;
    EXPECT_NE(out.find(",\"text\":\"Классический квадрат — 29.12.1975\\n"), std::string::npos);
    EXPECT_TRUE(out.ends_with("\"}\n"));
}

} // namespace
} // namespace vorselin
