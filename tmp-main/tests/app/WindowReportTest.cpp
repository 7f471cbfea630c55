// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "../TestNames.h"
#include "../platform/PdfReadBack.h"
#include "app/DocumentExport.h"
#include "platform/LocalePaper.h"
#include "platform/ReportDocument.h"
#include "platform/ReportFiles.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/TextEncoding.h"

#include <QTemporaryDir>

namespace {

using namespace testsupport;
using namespace vorselin::app;

// The report the window shows is the one document made of the report's lines: what it saves is
// the kept golden report, and its PDF is the command line's.
struct GoldenDate {
    const char* Text;
    vorselin::BirthDate Birth;
};

class WindowReport : public WidgetTest, public ::testing::WithParamInterface<GoldenDate> {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        TypeDateAndEnter(QString::fromLatin1(GetParam().Text));
        form.NewReport();
        ASSERT_FALSE(form.IsEmpty());
    }
    const QTextDocument& doc() { return *form.ReportView()->document(); }
    std::string Golden(const char* kind) {
        const QByteArray bytes =
            ReadAll(QStringLiteral(VORSELIN_TEST_DATA "/golden/report-%1.%2")
                        .arg(QString::fromLatin1(GetParam().Text), QString::fromLatin1(kind)));
        EXPECT_FALSE(bytes.isEmpty()) << GetParam().Text << "." << kind;
        return bytes.toStdString();
    }

    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
};

TEST_P(WindowReport, SavesTheGoldenTextAndRtf) {
    // The golden text is UTF-8 with LF; the saved file is the same in Windows-1251 with CR LF.
    std::string text;
    for (const char c : Golden("txt")) {
        if (c == '\n') {
            text += '\r';
        }
        text += c;
    }
    std::string expected;
    vorselin::AppendWindows1251(expected, text);
    EXPECT_EQ(vorselin::platform::DocumentFile(doc(), vorselin::FileFormat::Text, {}), expected);

    // The golden RTF is on A4; the window's is on the locale's paper.
    EXPECT_EQ(vorselin::platform::DocumentFile(doc(), vorselin::FileFormat::Rtf, vorselin::A4Paper),
              Golden("rtf"));
}

TEST_P(WindowReport, PdfIsTheOneDocumentsPdf) {
    vorselin::PlainReportWriter lines;
    vorselin::WriteReport(lines, GetParam().Birth,
                          vorselin::PlanDays(vorselin::platform::ToCalendarDate(FixedToday),
                                             FixedClock().FormatDate));
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    ASSERT_TRUE(form.SaveReport(path, vorselin::FileFormat::Pdf));
    const QByteArray saved = pdfreadback::WithoutCreationDate(ReadAll(path));
    ASSERT_TRUE(saved.startsWith("%PDF-"));
    // Titled with the report's date, as the command line titles it.
    const std::unique_ptr<QTextDocument> one = vorselin::platform::ReportDocument(lines);
    one->setMetaInformation(QTextDocument::DocumentTitle,
                            QStringLiteral("Ворселин — ") + QString::fromLatin1(GetParam().Text));
    EXPECT_TRUE(saved == pdfreadback::WithoutCreationDate(vorselin::platform::ReportPdf(
                             *one, vorselin::platform::LocalePaper())));
}

INSTANTIATE_TEST_SUITE_P(GoldenDates, WindowReport,
                         ::testing::Values(GoldenDate{"29.12.1975", {29, 12, 1975}},
                                           GoldenDate{"31.01.1890", {31, 1, 1890}},
                                           GoldenDate{"30.02.1990", {30, 2, 1990}},
                                           GoldenDate{"04.01.2000", {4, 1, 2000}}),
                         [](const ::testing::TestParamInfo<GoldenDate>& info) {
                             return vorselin::test::IndexedName(info.index, info.param.Text);
                         });

} // namespace
