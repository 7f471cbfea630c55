// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/RtfWriter.h"

#include "report/PlainReportWriter.h"
#include "report/RichDocument.h"

#include "Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorselin {
namespace {

// The visible text of unrtf's HTML: tags dropped, entities (and surrogate pairs) decoded.
std::string HtmlText(std::string_view html) {
    // Only these names are decoded. The no-break space becomes U+00A0, not a plain space, so a
    // search for text with ordinary spaces does not match it.
    static const std::map<std::string, char32_t> NamedCharacters = {
        {"amp", U'&'},        {"lt", U'<'},         {"gt", U'>'},         {"quot", U'"'},
        {"nbsp", U'\u00A0'},  {"mdash", U'\u2014'}, {"ndash", U'\u2013'}, {"laquo", U'\u00AB'},
        {"raquo", U'\u00BB'}, {"euro", U'\u20AC'}};
    std::string out;
    // The first half of a surrogate pair waits here until the entity with the second half is read;
    // 0 means that none is waiting.
    char32_t high = 0;
    for (size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const size_t end = html.find('>', i);
            // A tag that is never closed swallows the rest of the text; otherwise reading goes on
            // just after the '>'.
            i = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        // An ampersand with no semicolon anywhere after it is no entity, so it falls through to
        // the plain copy below, like an ordinary byte. Copying byte by byte also keeps raw UTF-8
        // intact.
        const size_t semi = html[i] == '&' ? html.find(';', i) : std::string_view::npos;
        if (semi == std::string_view::npos) {
            out += html[i++];
            continue;
        }
        const std::string name(html.substr(i + 1, semi - i - 1));
        i = semi + 1;
        char32_t cp = 0;
        if (!name.empty() && name[0] == '#') {
            // The number is read as decimal: &#1061; gives U+0425, the letter Х.
            cp = static_cast<char32_t>(std::stoul(name.substr(1)));
        } else if (const auto it = NamedCharacters.find(name); it != NamedCharacters.end()) {
            cp = it->second;
        } else {
            // An unknown name is put back as it was written, so it stays readable in the failure
            // message instead of vanishing.
            out += '&' + name + ';';
            continue;
        }
        // Nothing is written for the first half alone, since it is not a character by itself.
        if (cp >= 0xD800 && cp < 0xDC00) {
            high = cp;
            continue;
        }
        // Both halves give one code point. For 0xD83D and 0xDE00 it is 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        if (cp >= 0xDC00 && cp < 0xE000 && high != 0) {
            cp = 0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00);
        }
        // Cleared after each decoded character, so that an old first half cannot be joined to a
        // later second one.
        high = 0;
        out += test::EncodeUtf8(cp);
    }
    return out;
}

// The shell's own lookup answers this without running unrtf: its exit status is 0 when the program
// is found. The tests use it to skip their read-back part on machines that lack the tool.
bool HaveUnrtf() {
    return std::system("command -v unrtf >/dev/null 2>&1") == 0;
}

// unrtf's output for the RTF, read from a temporary file.
std::string Unrtf(const std::string& rtf, const char* mode) {
    // The running test's name is part of the file name, so two tests that run at the same time do
    // not write over each other's file.
    const std::string path = ::testing::TempDir() + "vorselin_rtf_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".rtf";
    // The stream is a temporary that closes at the end of this statement, so the whole RTF is on
    // disk before unrtf opens it. Binary mode keeps the line ends as WriteRtf made them.
    std::ofstream(path, std::ios::binary) << rtf;
    // The quotes keep a path with spaces in one piece, and unrtf's messages are dropped so that
    // only its output is read.
    const std::string command = std::string("unrtf ") + mode + " '" + path + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // The buffer has no terminating zero, so just the n bytes read are appended. Reading to
        // the end also lets unrtf finish writing before pclose waits for it.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        // A non-zero exit status is a failure of the calling test, but the text read so far is
        // still returned for its other checks.
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    std::remove(path.c_str());
    return out;
}

// The smallest document with visible text: one left-aligned paragraph holding one run without
// colour or bold. Its run is therefore written with \cf0\b0, which the escape tests rely on to
// find where the text begins.
RichDocument OneRun(std::string text, std::string family = "Courier New", double size = 10) {
    RichDocument doc;
    doc.Paragraphs.push_back(
        {false, ReportIndentTwips, {{std::move(text), family, size, {}, false}}});
    return doc;
}

// The three lines cover a bold centred heading, an empty paragraph and a bar of two runs, so both
// colours and both alignments appear in one output.
TEST(WriteRtf, IsAsciiRtfWithCodePageTablesAndParagraphs) {
    PlainReportWriter report;
    report.AddHeading("Итог");
    report.AddLine("");
    report.AddBar("Я: ", 2);
    const std::string rtf = WriteRtf(RichDocumentFromReport(report, "Courier New", 10));

    // Every letter outside ASCII has to leave as an escape. The loop stops at the first raw byte,
    // because one is enough to show the output is wrong.
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << rtf;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251\\deff0", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fmodern\\fcharset204 Courier New;}}"), std::string::npos);
    // The empty entry before the first semicolon is colour 0, the reader's default. That makes the
    // heading colour \cf1 and the bar colour \cf2, in the order the document first uses them.
    EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue154;\\red0\\green136\\blue0;}"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\li200\\qc\\f0\\fs20\\cf0\\b0 {\\f0\\fs20\\cf1\\b \\u1048\\'c8"
                       "\\u1090\\'f2\\u1086\\'ee\\u1075\\'e3}\\par"),
              std::string::npos)
        << rtf;
    // The blank line keeps the size of the text around it.
    EXPECT_NE(rtf.find("\\pard\\li200\\ql\\f0\\fs20\\cf0\\b0 \\par"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\f0\\fs20\\cf0\\b0 \\u1071\\'df: }{\\f0\\fs20\\cf2\\b0 **}\\par"),
              std::string::npos)
        << rtf;
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
    // The search text is also the start of \pard, so a document without paragraphs must contain
    // neither of the two words.
    EXPECT_EQ(WriteRtf(RichDocument{}).find("\\par"), std::string::npos);
}

// The paper goes into the document's description after the tables; without one, not a byte
// changes.
TEST(WriteRtf, NamesThePaperWhenGiven) {
    PlainReportWriter report;
    report.AddLine("x");
    RichDocument doc = RichDocumentFromReport(report, "Courier New", 10);
    const std::string without = WriteRtf(doc);
    EXPECT_EQ(without.find("\\paper"), std::string::npos);
    // Set on the same document after the first output was taken, so the paper is the only
    // difference between the two texts compared below.
    doc.Paper = A4Paper;
    const std::string a4 = WriteRtf(doc);
    // The sizes are in twips, 1440 to the inch: A4 is 11906 by 16838, and Letter, 8.5 by 11
    // inches, is 12240 by 15840.
    const std::string words = "\\paperw11906\\paperh16838\r\n";
    const size_t at = a4.find(words);
    ASSERT_NE(at, std::string::npos) << a4;
    EXPECT_LT(a4.find("{\\colortbl"), at);
    EXPECT_LT(at, a4.find("\\pard"));
    // Cutting the paper words out must give back the first output byte for byte, so the paper may
    // not move or change anything else.
    EXPECT_EQ(a4.substr(0, at) + a4.substr(at + words.size()), without);
    doc.Paper = LetterPaper;
    EXPECT_NE(WriteRtf(doc).find("\\paperw12240\\paperh15840\r\n"), std::string::npos);
}

// An independent reader has to find the same text, colours and font that the writer meant. The
// sample mixes letters inside code page 1251, a character outside it and the RTF special
// characters, since each takes another path through the escaping.
TEST(WriteRtf, ReadBackByUnrtf) {
    if (!HaveUnrtf())
        GTEST_SKIP() << "unrtf is not installed";
    PlainReportWriter report;
    report.AddHeading("Характер — «Ёлка» №5");
    report.AddLine("");
    report.AddBar("Энергия: ", 4);
    report.AddLine("Цель жизни: ёж\rвторая строка a\\b{c}d € \U0001F600");
    const std::string rtf = WriteRtf(RichDocumentFromReport(report, "Courier New", 10));

    const std::string html = Unrtf(rtf, "--html");
    const std::string text = HtmlText(html);
    // The carriage return in the last report line makes two paragraphs, so its halves are looked
    // for separately.
    for (const char* line : {"Характер — «Ёлка» №5", "Энергия: ****", "Цель жизни: ёж",
                             "вторая строка a\\b{c}d € \U0001F600"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_NE(html.find("<font color=\"#00009a\"><b>"), std::string::npos) << html;
    EXPECT_NE(html.find("<font color=\"#008800\">****"), std::string::npos) << html;
    // Centring starts before the heading's first letter, not somewhere inside it.
    const size_t center = html.find("<center>");
    // &#1061; is Х, the first letter of the heading. If there is no centre tag the position is
    // npos, which is less than nothing, and the check fails.
    EXPECT_LT(center, html.find("&#1061;")) << html;
    EXPECT_NE(html.find("face=\"Courier New\""), std::string::npos) << html;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string rtf; // between the run's formatting and \par
};

class EscapeTable : public ::testing::TestWithParam<EscapeCase> {};

// The search text includes the end of the run's formatting in front and the closing brace behind,
// so an extra or missing character anywhere in the escaped text makes it fail.
TEST_P(EscapeTable, WritesText) {
    const EscapeCase& c = GetParam();
    EXPECT_NE(WriteRtf(OneRun(c.text)).find("\\b0 " + c.rtf + "}\\par"), std::string::npos)
        << WriteRtf(OneRun(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Characters, EscapeTable,
    ::testing::Values(EscapeCase{"BackslashAndBraces", "a\\b{c}d", "a\\\\b\\{c\\}d"},
                      EscapeCase{"Cyrillic", "Аяё", "\\u1040\\'c0\\u1103\\'ff\\u1105\\'b8"},
                      EscapeCase{"EuroAndNumero", "€№", "\\u8364\\'88\\u8470\\'b9"},
                      EscapeCase{"NotInCodePage", "é", "\\u233?"},
                      EscapeCase{"UpperBmpIsNegative", "\uFF01", "\\u-255?"},
                      EscapeCase{"EmojiAsSurrogatePair", "\U0001F600", "\\u-10179?\\u-8704?"},
                      EscapeCase{"Tab", "a\tb", "a\\tab b"},
                      EscapeCase{"ControlsDropped", "a\x01\r\nb", "ab"},
                      EscapeCase{"BrokenUtf8", "a\xD0", "a?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The size is in points as a user would choose it, while fs holds the half points expected in the
// output.
struct FontCase {
    const char* name;
    std::string family;
    double size;
    std::string fontEntry;
    std::string fs;
};

class FontTable : public ::testing::TestWithParam<FontCase> {};

// The font must arrive in two places that have to agree: the table entry that defines \f0 and the
// run that refers to it. A heading is used, so the run goes on with the first colour and bold.
TEST_P(FontTable, ChosenFontReachesTableAndRuns) {
    const FontCase& c = GetParam();
    PlainReportWriter report;
    report.AddHeading("Шрифт");
    const std::string rtf = WriteRtf(RichDocumentFromReport(report, c.family, c.size));
    EXPECT_NE(rtf.find("{\\fonttbl" + c.fontEntry + "}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\f0" + c.fs + "\\cf1\\b "), std::string::npos) << rtf;
}

// A half point survives the doubling: 13.5 gives \fs27. The semicolon is dropped from the Cyrillic
// name because it would end the table entry early, and the 1 after \'f2 is read as text since such
// an escape takes exactly two hex digits.
INSTANTIATE_TEST_SUITE_P(
    Families, FontTable,
    ::testing::Values(FontCase{"CourierNew", "Courier New", 10,
                               "{\\f0\\fmodern\\fcharset204 Courier New;}", "\\fs20"},
                      FontCase{"LiberationSansHalfPoint", "Liberation Sans", 13.5,
                               "{\\f0\\fswiss\\fcharset204 Liberation Sans;}", "\\fs27"},
                      FontCase{"CyrillicName", "Шрифт;1", 8,
                               "{\\f0\\fswiss\\fcharset204 \\'d8\\'f0\\'e8\\'f4\\'f21;}",
                               "\\fs16"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fonts and colours are numbered by first use and shared after that: Courier New returns in the
// third run as \f0. The bar colour comes first here, so it is \cf1 and the heading colour \cf2,
// the reverse of a report that opens with a heading.
TEST(WriteRtf, EveryFamilyGetsItsOwnEntry) {
    RichDocument doc = OneRun("a", "Courier New", 10);
    doc.Paragraphs.push_back(
        {true,
         0,
         {{"b", "DejaVu Sans", 14, BarRgb, true}, {"c", "Courier New", 9, HeadingRgb, false}}});
    const std::string rtf = WriteRtf(doc);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fmodern\\fcharset204 Courier New;}"
                       "{\\f1\\fswiss\\fcharset204 DejaVu Sans;}}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green136\\blue0;\\red0\\green0\\blue154;}"),
              std::string::npos);
    // The formatting in front of the first brace belongs to the paragraph itself; here it has the
    // font and size of the last run, \f0\fs18, not those of the first.
    EXPECT_NE(rtf.find("\\pard\\li0\\qc\\f0\\fs18\\cf0\\b0 {\\f1\\fs28\\cf1\\b b}"
                       "{\\f0\\fs18\\cf2\\b0 c}\\par"),
              std::string::npos)
        << rtf;
    // Placed after the checks of the RTF itself, so these still run where unrtf is missing.
    if (!HaveUnrtf())
        GTEST_SKIP() << "unrtf is not installed";
    const std::string html = Unrtf(rtf, "--html");
    EXPECT_NE(html.find("face=\"DejaVu Sans\""), std::string::npos) << html;
}

} // namespace
} // namespace vorselin
