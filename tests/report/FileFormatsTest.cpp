// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/FileFormats.h"

#include <gtest/gtest.h>

#include <string>

namespace vorselin {
namespace {

// Checks the table of file formats and the writers of plain text. FindFormat and FormatNames are
// asked what each place offers, the formats of the web page must have a writer, and the two text
// writers turn one small document into exact bytes. A format added to the table or moved to
// another place shows up in the lookups and the lists of names.
struct PlaceCase {
    const char* name;
    const char* format;
    FormatPlace place;
    bool offered;
};

class OfferedIn : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(OfferedIn, FindsAFormatOnlyWhereItIsOffered) {
    const PlaceCase& c = GetParam();
    const FileFormatInfo* found = FindFormat(c.format, c.place);
    // Null covers both an unknown name, "doc", and a known format not offered in the place asked,
    // such as "pdf" on the web page.
    ASSERT_EQ(found != nullptr, c.offered);
    if (found != nullptr) {
        EXPECT_EQ(found->Name, c.format);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, OfferedIn,
    ::testing::Values(PlaceCase{"TextOnCommandLine", "text", OnCommandLine, true},
                      PlaceCase{"PdfOnCommandLine", "pdf", OnCommandLine, true},
                      PlaceCase{"Utf8NotOnCommandLine", "utf8", OnCommandLine, false},
                      PlaceCase{"Utf8InSaveDialog", "utf8", InSaveDialog, true},
                      PlaceCase{"Utf8OnWebPage", "utf8", OnWebPage, true},
                      PlaceCase{"RtfOnWebPage", "rtf", OnWebPage, true},
                      PlaceCase{"PdfNotOnWebPage", "pdf", OnWebPage, false},
                      PlaceCase{"JsonForTheSquare", "json", SquareOnCommandLine, true},
                      PlaceCase{"RtfNotForTheSquare", "rtf", SquareOnCommandLine, false},
                      PlaceCase{"PngInTheSquaresDialog", "png", InSquareDialog, true},
                      PlaceCase{"PngNotForAReport", "png", InSaveDialog, false},
                      PlaceCase{"CaseMatters", "RTF", OnCommandLine, false},
                      PlaceCase{"Unknown", "doc", InSaveDialog, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The page has no Qt: what it offers, the core must write. (A test, not a static_assert: under
// the sanitizers a function's address is no constant expression.)
TEST(FileFormats, EveryFormatOfThePageHasTheCoresWriter) {
    for (const FileFormatInfo& info : FileFormats) {
        // OfferedIn is a set of bits, one format being offered in several places, so it is tested
        // with a mask and not compared for equality.
        if ((info.OfferedIn & OnWebPage) != 0) {
            EXPECT_NE(info.Write, nullptr) << info.Name;
        }
    }
}

TEST(FormatNames, ListTheFormatsOfAPlaceInOrder) {
    // The second separator stands only before the last name: four names take ", " twice and then "
    // или ". The next call replaces both with "|".
    EXPECT_EQ(FormatNames(OnCommandLine), "text, rtf, pdf или json");
    EXPECT_EQ(FormatNames(OnCommandLine, "|", "|"), "text|rtf|pdf|json");
    EXPECT_EQ(FormatNames(OnWebPage), "text, utf8 или rtf");
    EXPECT_EQ(DocumentName(FileFormat::Pdf), "PDF");
}

TEST(TextWriters, JoinEachParagraphsRunsAndEndTheLine) {
    const auto run = [](const char* text) {
        RichRun r;
        r.Text = text;
        return r;
    };
    RichDocument document;
    document.Paragraphs.push_back({false, 0, {run("Ёж "), run("***")}});
    // A paragraph without runs must still end its line, or the blank line would vanish from the
    // file.
    document.Paragraphs.push_back({});
    document.Paragraphs.push_back({true, 0, {run("№")}});
    // In Windows-1251 Ё, ж and № are one byte each, A8, E6 and B9, and lines end in CR LF; the
    // UTF-8 file ends them in LF alone.
    EXPECT_EQ(TextFile(document), "\xA8\xE6 ***\r\n\r\n\xB9\r\n");
    EXPECT_EQ(Utf8TextFile(document), "Ёж ***\n\n№\n");
}

} // namespace
} // namespace vorselin
