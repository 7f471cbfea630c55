// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The desktop program on the offscreen platform: the new-calculation command after the dialog
// (hide, clear, every section into the real view, show) against QTextEdit::setPlainText of
// the same text; a ten-megabyte paste into the shown dialog and its button; saving the
// report as text and as RTF and printing it to a PDF file, each against writing the same
// bytes or printing the same plain text.
#include "BenchTable.h"

#include "app/BirthDateDialog.h"
#include "app/DocumentExport.h"
#include "app/MainWindow.h"
#include "platform/FileSave.h"
#include "platform/LocaleDate.h"
#include "platform/LocalePaper.h"
#include "platform/ReportFiles.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

namespace {

using namespace vorselin::app;

const QDate Today(2024, 3, 15);
const vorselin::BirthDate Birth{29, 12, 1975};

MainWindow::Clock FixedClock() {
    return {[] { return vorselin::platform::ToCalendarDate(Today); },
            vorselin::platform::ShortDateFormatter(QLocale(QLocale::Russian))};
}

vorselin::CalendarDate TodayDate() {
    return vorselin::MakeDate(2024, 3, 15);
}

vorselin::DateFormatter Formatter() {
    return vorselin::platform::ShortDateFormatter(QLocale(QLocale::Russian));
}

// The main window as the program shows it, with a report already in it.
struct Window {
    BirthDateDialog Dialog;
    MainWindow Form{Dialog, FixedClock()};
    Window() {
        NewCalculation();
        Form.show();
        QApplication::processEvents();
    }
    // What NewReport does once the dialog has given the date.
    void NewCalculation() { Form.WriteBirthReport(Birth); }
};

// --- 2. The new-calculation command ---------------------------------------------------------

// Pending work (layout, painting into the offscreen backing store) is let run in both, so
// each iteration ends with the text on screen.
void NewCalculation(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        w.NewCalculation();
        QApplication::processEvents();
    }
    state.counters["blocks"] = w.Form.ReportView()->document()->blockCount();
}
BENCHMARK(NewCalculation)->Unit(benchmark::kMillisecond)->MinTime(1);

void SetPlainTextFloor(benchmark::State& state) {
    vorselin::PlainReportWriter report;
    vorselin::WriteReport(report, Birth, vorselin::PlanDays(TodayDate(), Formatter()));
    const QString text = QString::fromStdString(report.PlainText("\n"));
    Window w; // the same window: same size, font and platform
    QTextEdit* view = w.Form.ReportView();
    for (auto _ : state) {
        view->setPlainText(text);
        QApplication::processEvents();
    }
    state.counters["blocks"] = view->document()->blockCount();
}
BENCHMARK(SetPlainTextFloor)->Unit(benchmark::kMillisecond)->MinTime(1);

// --- 4. A ten-megabyte paste into the shown dialog, painted, then its button ----------------

QString PastedTenMegabytes() {
    QString s;
    while (s.size() < (10 << 20))
        s += QStringLiteral("Ж😀\t\x01 абв xyz ");
    return s; // no date in it: the dialog stays open and the button can be pressed again
}

void DialogPaste(benchmark::State& state) {
    BirthDateDialog dialog;
    dialog.show();
    QApplication::processEvents();
    QGuiApplication::clipboard()->setText(PastedTenMegabytes());
    for (auto _ : state) {
        dialog.DateEdit()->selectAll();
        dialog.DateEdit()->paste();
        dialog.repaint();
        dialog.AcceptIfValid();
    }
    dialog.hide();
    QGuiApplication::clipboard()->clear();
}
BENCHMARK(DialogPaste)->Unit(benchmark::kMillisecond);

// Its floor: the same dialog given the part kept directly, painted, then its button.
void DialogKeptTextFloor(benchmark::State& state) {
    BirthDateDialog dialog;
    dialog.show();
    QApplication::processEvents();
    const QString kept = PastedTenMegabytes().left(BirthDateDialog::LongestText);
    for (auto _ : state) {
        dialog.DateEdit()->setText(kept);
        dialog.repaint();
        dialog.AcceptIfValid();
    }
    dialog.hide();
}
BENCHMARK(DialogKeptTextFloor)->Unit(benchmark::kMillisecond);

// --- 3. Save and print -----------------------------------------------------------------------

QString FilePath(const char* name) {
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void SaveText(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        if (!w.Form.SaveReport(FilePath("report.txt"), vorselin::FileFormat::Text))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(SaveText)->Unit(benchmark::kMillisecond);

void SaveRtf(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        if (!w.Form.SaveReport(FilePath("report.rtf"), vorselin::FileFormat::Rtf))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(SaveRtf)->Unit(benchmark::kMillisecond);

// The floor of both: the finished bytes of each written through the same atomic save.
void SaveBytesFloor(benchmark::State& state) {
    Window w;
    const std::string bytes =
        state.range(0) ? vorselin::platform::DocumentFile(*w.Form.ReportView()->document(),
                                                          vorselin::FileFormat::Rtf,
                                                          vorselin::platform::LocalePaper())
                       : vorselin::platform::DocumentFile(*w.Form.ReportView()->document(),
                                                          vorselin::FileFormat::Text, {});
    QString error;
    for (auto _ : state) {
        if (!vorselin::platform::SaveBytes(FilePath("floor"), bytes, error))
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(SaveBytesFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PrintPdf(benchmark::State& state) {
    Window w;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(FilePath("report.pdf"));
    for (auto _ : state) {
        w.Form.PrintReport(printer);
    }
}
BENCHMARK(PrintPdf)->Unit(benchmark::kMillisecond);

// Its floor: the same formatted document, copied and laid out on the page beforehand, printed
// by Qt into the same kind of file.
void PrintDocumentFloor(benchmark::State& state) {
    Window w;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(FilePath("floor.pdf"));
    w.Form.PrintReport(printer); // the same page set-up
    const std::unique_ptr<QTextDocument> laidOut =
        PrintLayout(*w.Form.ReportView()->document(), printer);
    for (auto _ : state) {
        laidOut->print(&printer);
    }
}
BENCHMARK(PrintDocumentFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using benchtable::PerIteration;
    const std::vector<benchtable::Row> rows = {
        {"2 new calculation into the view (offscreen)", "NewCalculation", "SetPlainTextFloor", "ms",
         PerIteration(1e6), "<= 5 ms and <= 3x floor",
         [](double v, double r) { return v <= 5.0 && r <= 3.0; }},
        {"4 dialog: 10 MB paste, painted, button", "DialogPaste", "DialogKeptTextFloor", "ms",
         PerIteration(1e6), "<= 1000 ms", [](double v, double) { return v <= 1000.0; }},
        {"3 save as text (view -> CR LF cp1251 file)",
         "SaveText",
         "SaveBytesFloor/0",
         "ms",
         PerIteration(1e6),
         "none set",
         {}},
        {"3 save as RTF (view -> RTF file)",
         "SaveRtf",
         "SaveBytesFloor/1",
         "ms",
         PerIteration(1e6),
         "none set",
         {}},
        {"3 print to a PDF file",
         "PrintPdf",
         "PrintDocumentFloor",
         "ms",
         PerIteration(1e6),
         "none set",
         {}},
    };
    return benchtable::Main(argc, argv, rows);
}
