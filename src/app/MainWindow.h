// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The main window. Data flows one way: AskBirthDate (the dialog) gives a BirthDate, the core's
// WriteReport writes the report's lines, the report document is made of them in the report view,
// and the document commands (save, print, font) work on what the view holds. The report exists
// only as the content of the view.

#include "report/BirthDate.h"
#include "report/DateText.h"
#include "report/FileFormats.h"

#include <QFont>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QPrinter;
class QTextEdit;
class QTimer;
namespace vorselin {
class PlanDays;
}

namespace vorselin::app {

class BirthDateDialog;
class FindBar;
class Notice;
class NameOnlyIconProvider;
class SaveFileDialog;
class SquareWindow;
struct MenuEntry;

// The items of the menu bar, in their order on it.
enum class MenuItem { NewReport, Print, Quit, FirstBar, Save, Font, Square, SecondBar, About };

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Where a report gets today's date and how it writes a date; tests fix both.
    struct Clock {
        std::function<vorselin::CalendarDate()> Today;
        vorselin::DateFormatter FormatDate;
    };
    static Clock SystemClock();

    explicit MainWindow(BirthDateDialog& birthDialog, Clock clock = SystemClock(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    QAction* Action(MenuItem item) const { return FMenu[static_cast<size_t>(item)]; }
    QTextEdit* ReportView() const { return FReportView; }
    FindBar* Finder() const { return FFindBar; }
    // The report's zoom in per cent of its font's size: the view's alone, never the files'.
    int Zoom() const;
    // Made on first use, null before.
    SquareWindow* Square() const { return FSquareWindow; }

    // The view holds no report lines.
    bool IsEmpty() const;
    // The whole report for birth, today's date read once for it.
    void WriteBirthReport(vorselin::BirthDate birth);

    // The writing part of the save command: the report in format into the file at path. A
    // failure is shown in the standard error box and leaves the report and the old file as they
    // were.
    bool SaveReport(const QString& path, vorselin::FileFormat format);
    // The printing part of the print command.
    void PrintReport(QPrinter& printer);

  public slots:
    // The menu's commands.
    void NewReport(); // AskBirthDate, then the report
    void Print();
    void Quit();
    void Save();
    void ChooseFont();
    void ShowSquare();
    void ShowAbout();
    // The view's keys: find (Ctrl+F, F3, Shift+F3) and zoom (Ctrl+Plus, Ctrl+Minus, Ctrl+0).
    void Find();
    void FindNext();
    void FindPrevious();
    void ZoomIn();
    void ZoomOut();
    void ZoomReset();

  protected:
    // Ctrl+Down and Ctrl+Up in the report: to the next or the previous heading.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void SetUpMenu();
    QAction* AddMenuItem(const MenuEntry& entry);
    // The items that need a report on screen.
    void EnableReportCommands();
    void SetUpView();
    void SetUpViewKeys();
    // «Ворселин ДД.ММ.ГГГГ», a file's name for the report on screen, without a suffix.
    QString ReportFileName() const;
    // The zoom step, within the steps there are, applied to the view's font.
    void SetZoom(int step);
    // «Масштаб 125 %» shown for a moment and spoken.
    void TellZoom();
    // The font of the selection's first character, or of the caret.
    QFont SelectionFont() const;
    // Family and size only, to the selection or, with none, to the whole report.
    void ApplyFont(const QFont& font);

    BirthDateDialog& FBirthDialog;
    std::array<QAction*, 9> FMenu{};
    QFrame* FReportPanel = nullptr;
    QTextEdit* FReportView = nullptr;
    FindBar* FFindBar = nullptr;
    Notice* FHeadingNotice = nullptr; // says the heading that Ctrl+Down or Ctrl+Up reached
    Notice* FZoomNotice = nullptr;
    QTimer* FZoomNoticeTimer = nullptr;
    std::vector<QAction*> FViewKeys; // find and zoom: with a report
    QFont FBaseFont;                 // the view's font at 100 %
    int FZoomStep = 0;
    SaveFileDialog* FSaveDialog = nullptr; // kept so it remembers
    SquareWindow* FSquareWindow = nullptr; // given every new report's date
    Clock FClock;
    bool FShown = false;
    std::optional<vorselin::BirthDate> FReportDate; // the date of the report on screen
    std::unique_ptr<QPrinter> FPrinter; // made on first use, then kept with the user's choice
    std::unique_ptr<vorselin::PlanDays> FPlanDays;    // today's part of a report, kept for the day
    std::unique_ptr<NameOnlyIconProvider> FFileIcons; // the save dialog's, for as long as it lives
};

} // namespace vorselin::app
