// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/SquarePage.h"

#include "report/SquareText.h"

#include "PdfReadBack.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace vorselin::platform {
namespace {

struct SquareKind {
    const char* Name;
    std::string (*Text)(const BirthDate&, std::string_view);
    SquareLayout (*Layout)(const BirthDate&);
};

const SquareKind Kinds[] = {{"Book", SquareText, BookSquareLayout},
                            {"Classical", ClassicalSquareText, ClassicalSquareLayout}};

class SquarePdfTest : public testing::TestWithParam<SquareKind> {};

// The text of the PDF is the square's, line by line and in order, the grid's characters
// included; one page, the title the square's, the fonts embedded.
TEST_P(SquarePdfTest, ReadsBackAsTheSquare) {
    if (const QString missing = pdfreadback::MissingTools(); !missing.isEmpty()) {
        GTEST_SKIP() << missing.toStdString();
    }
    QTemporaryDir dir;
    for (const BirthDate date :
         {BirthDate{29, 12, 1975}, BirthDate{9, 9, 1999}, BirthDate{8, 2, 2001}}) {
        const QStringList lines = SquareTextLines(GetParam().Text(date, "\n"));
        const QString path = dir.filePath(QStringLiteral("square.pdf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(SquarePdf(GetParam().Layout(date), SquarePageTitle(date), A4Paper));
        file.close();
        EXPECT_EQ(pdfreadback::Lines(path), pdfreadback::NonEmptySimplified(lines));
        EXPECT_EQ(pdfreadback::Info(path, QStringLiteral("Pages")), QStringLiteral("1"));
        EXPECT_EQ(pdfreadback::Info(path, QStringLiteral("Title")), SquarePageTitle(date));
        for (const pdfreadback::Font& font : pdfreadback::Fonts(path)) {
            EXPECT_TRUE(font.Embedded) << font.Name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Squares, SquarePdfTest, testing::ValuesIn(Kinds),
                         [](const auto& info) { return std::string(info.param.Name); });

// The longest run of dark pixels along a row or down a column of the picture.
int LongestRun(const QImage& image, bool along) {
    int longest = 0;
    const int outer = along ? image.height() : image.width();
    const int inner = along ? image.width() : image.height();
    for (int o = 0; o < outer; ++o) {
        int run = 0;
        for (int i = 0; i < inner; ++i) {
            const QRgb pixel = along ? image.pixel(i, o) : image.pixel(o, i);
            run = qGray(pixel) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The grid's strokes join at any scale: its top rule is one unbroken line across the three
// columns, and its left edge one line down the three rows and the rules between them.
TEST(SquareImage, GridStrokesJoinAtAnyScale) {
    const SquareLayout square = BookSquareLayout({29, 12, 1975});
    const QStringList lines = SquareTextLines(SquareText({29, 12, 1975}, "\n"));
    const auto top = std::find_if(lines.begin(), lines.end(),
                                  [](const QString& line) { return line.startsWith(u'┌'); });
    ASSERT_NE(top, lines.end());
    const qsizetype gridWidth = top->indexOf(u'┐') + 1;
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
        const QImage image = SquareImage(square, scale);
        ASSERT_FALSE(image.isNull());
        const QFontMetricsF metrics(SquareFont(), &image);
        const qreal cell = metrics.horizontalAdvance(QLatin1Char('0'));
        const qreal line = image.height() / (lines.size() + 2.0);
        // From the middle of the first character to the middle of the last, at the least.
        EXPECT_GE(LongestRun(image, true), int((gridWidth - 1) * cell)) << scale;
        EXPECT_GE(LongestRun(image, false), int(6 * line)) << scale;
    }
}

} // namespace
} // namespace vorselin::platform
