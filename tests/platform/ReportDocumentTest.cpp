// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/ReportDocument.h"

#include "PdfReadBack.h"
#include "platform/ReportFormats.h"
#include "report/PlainReportWriter.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vorselin;
using namespace vorselin::platform;

struct StyledRun {
    QString Text;
    QColor Colour; // invalid: the automatic colour
    bool Bold;
};

std::vector<StyledRun> Runs(const QTextBlock& block) {
    std::vector<StyledRun> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        runs.push_back(
            {it.fragment().text(),
             f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(),
             f.fontWeight() >= QFont::Bold});
    }
    return runs;
}

bool operator==(const StyledRun& a, const StyledRun& b) {
    return a.Text == b.Text && a.Colour == b.Colour && a.Bold == b.Bold;
}

// The lines with the view's look: a block a line, all indented, the empty caret block last.
TEST(ReportDocument, HoldsTheLinesInTheViewsLook) {
    PlainReportWriter report;
    report.AddHeading("--- Заголовок ---");
    report.AddBar("Воля   : ", 3);
    report.AddBar("Карма  : ", 0);
    report.AddLine("первая\rвторая");
    report.AddLine("");
    const std::unique_ptr<QTextDocument> doc = ReportDocument(report);

    EXPECT_EQ(doc->defaultFont(), ReportFont());
    EXPECT_EQ(ReportFont().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(ReportFont().pointSizeF(), 10.0);
    const QColor none;
    const std::vector<std::vector<StyledRun>> expected = {
        {{"--- Заголовок ---", HeadingColour(), true}},
        {{"Воля   : ", none, false}, {"***", BarColour(), false}},
        {{"Карма  : ", none, false}},
        {{"первая", none, false}},
        {{"вторая", none, false}},
        {},
        {}};
    ASSERT_EQ(doc->blockCount(), static_cast<int>(expected.size()));
    int i = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++i) {
        EXPECT_EQ(Runs(b), expected[static_cast<size_t>(i)]) << b.text().toStdString();
        EXPECT_EQ(b.blockFormat().leftMargin(), ReportIndent()) << i;
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  i == 0 ? Qt::AlignHCenter : Qt::AlignLeft)
            << i;
    }
    EXPECT_EQ(HeadingColour(), QColor(0, 0, 154));
    EXPECT_EQ(BarColour(), QColor(0, 136, 0));
    EXPECT_DOUBLE_EQ(ReportIndent(), 10.0 * 96 / 72);
}

// A bar's stars are green and nothing else is: not the label, not the next line, not a bar of
// no stars or of a count below zero.
struct BarCase {
    int32_t N;
    int Stars;
};

class ReportDocumentBars : public ::testing::TestWithParam<BarCase> {};

TEST_P(ReportDocumentBars, OnlyTheStarsAreGreen) {
    const QString label = QStringLiteral("Воля         : ");
    PlainReportWriter report;
    report.AddBar(label.toStdString(), GetParam().N);
    report.AddLine("после");
    const std::unique_ptr<QTextDocument> doc = ReportDocument(report);

    const QColor none;
    std::vector<StyledRun> bar{{label, none, false}};
    if (GetParam().Stars > 0) {
        bar.push_back({QString(GetParam().Stars, '*'), BarColour(), false});
    }
    EXPECT_EQ(Runs(doc->begin()), bar);
    EXPECT_EQ(Runs(doc->begin().next()), (std::vector<StyledRun>{{"после", none, false}}));
}

INSTANTIATE_TEST_SUITE_P(Counts, ReportDocumentBars,
                         ::testing::Values(BarCase{12, 12}, BarCase{1, 1}, BarCase{0, 0},
                                           BarCase{-1, 0}, BarCase{-2, 0}),
                         [](const ::testing::TestParamInfo<BarCase>& info) {
                             return (info.param.N < 0 ? "Minus" : "") +
                                    std::to_string(info.param.N < 0 ? -info.param.N : info.param.N);
                         });

// The blank top line is a plain, indented line above the centred title.
TEST(ReportDocument, TopLineIsPlainAboveTheHeading) {
    PlainReportWriter report;
    report.AddLine({});
    report.AddHeading("Заголовок");
    report.AddBar("Воля   : ", 3);
    report.AddLine("конец");
    const std::unique_ptr<QTextDocument> doc = ReportDocument(report);

    const QTextBlock top = doc->begin();
    EXPECT_EQ(top.text(), QString());
    EXPECT_EQ(top.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(top.blockFormat().leftMargin(), ReportIndent());
    EXPECT_EQ(Runs(top.next()), (std::vector<StyledRun>{{"Заголовок", HeadingColour(), true}}));
    EXPECT_EQ(top.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("\nЗаголовок\nВоля   : ***\nконец\n"));
}

// Filling a document that holds an older report: only the new lines remain, in the document's
// own default font (the one a user chose), as no run names a font.
TEST(ReportDocument, FillReplacesTheContentAndKeepsTheDocumentsFont) {
    QTextDocument doc;
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSizeF(14);
    doc.setDefaultFont(chosen);
    doc.setPlainText(QStringLiteral("старый отчёт\nвторая строка"));
    PlainReportWriter report;
    report.AddHeading("Новый");
    report.AddLine("текст");
    FillReportDocument(doc, report);

    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Новый\nтекст\n"));
    EXPECT_EQ(doc.defaultFont(), chosen);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            EXPECT_FALSE(f.hasProperty(QTextFormat::FontFamilies)) << b.text().toStdString();
            EXPECT_FALSE(f.hasProperty(QTextFormat::FontPointSize)) << b.text().toStdString();
        }
    }
}

// Far more lines than a page holds, and a line longer than the page is wide: every page breaks
// between two lines, and all text stands inside the margins.
TEST(ReportPdf, BreaksPagesBetweenLinesInsideTheMargins) {
    const QString missing = pdfreadback::MissingTools();
    if (!missing.isEmpty()) {
        GTEST_SKIP() << missing.toStdString();
    }
    PlainReportWriter report;
    constexpr int Count = 150;
    for (int i = 1; i <= Count; ++i) {
        report.AddLine(QStringLiteral("Строка %1 из %2").arg(i).arg(Count).toStdString());
    }
    report.AddLine(std::string(60, 'x') + " " + std::string(60, 'y'));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lines.pdf");
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ReportPdf(*ReportDocument(report), A4Paper));
    }

    const std::vector<pdfreadback::Page> pages = pdfreadback::Pages(pdf);
    ASSERT_GE(pages.size(), 3u);
    constexpr qreal Margin = 15.0 / 25.4 * 72; // 15 mm in points
    QStringList words;
    for (const pdfreadback::Page& page : pages) {
        EXPECT_NEAR(page.Size.width(), 595.28, 0.5);
        EXPECT_NEAR(page.Size.height(), 841.89, 0.5);
        ASSERT_FALSE(page.Words.empty());
        // Each page begins with a whole line: "Строка", its number, "из", the count.
        EXPECT_EQ(page.Words.front().Text, QStringLiteral("Строка"));
        for (const pdfreadback::Word& w : page.Words) {
            EXPECT_GE(w.Box.left(), Margin + 10 - 0.5) << w.Text.toStdString();
            EXPECT_GE(w.Box.top(), Margin - 0.5) << w.Text.toStdString();
            EXPECT_LE(w.Box.right(), page.Size.width() - Margin + 0.5) << w.Text.toStdString();
            EXPECT_LE(w.Box.bottom(), page.Size.height() - Margin + 0.5) << w.Text.toStdString();
            words << w.Text;
        }
    }
    QStringList expected;
    for (int i = 1; i <= Count; ++i) {
        expected << QStringLiteral("Строка") << QString::number(i) << QStringLiteral("из")
                 << QString::number(Count);
    }
    expected << QString(60, 'x') << QString(60, 'y');
    EXPECT_EQ(words, expected);
}

} // namespace
