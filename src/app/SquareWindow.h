// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"
#include "report/SquareText.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace vorselin {
enum class FileFormat;
} // namespace vorselin

namespace vorselin::app {

class FindBar;
class NameOnlyIconProvider;
class SaveFileDialog;

// How the numbers of the report's date were reached, and its square: the core's text in a
// read-only fixed-width view, to select and copy; in a second tab the classical square that
// other tools show, in the same form. The tab shown prints and saves as it is shown (PDF,
// UTF-8 text, PNG). Not modal, so it stays open beside the report and is given each new
// report's date.
class SquareWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SquareWindow(QWidget* owner);
    ~SquareWindow() override;

    QPlainTextEdit* SquareView() const { return FSquareView; }
    QPlainTextEdit* ClassicalView() const { return FClassicalView; }
    QTabWidget* Tabs() const { return FTabs; }
    QPushButton* CopyButton() const { return FCopyButton; }
    QPushButton* PrintButton() const { return FPrintButton; }
    QPushButton* SaveButton() const { return FSaveButton; }
    QPushButton* CloseButton() const { return FCloseButton; }
    FindBar* Finder() const { return FFindBar; }

    // The square of the tab shown, as the core lays it out; empty before a date.
    vorselin::SquareLayout ShownLayout() const;

    // Title and both texts for the date, the views at the top; the selection is dropped.
    void ShowBirthDate(const vorselin::BirthDate& date);
    // Shows the window, at its first showing sized to the larger text and placed beside the owner
    // within the screen (clear of the report, as far as the screen has room); brings it to the
    // front.
    void Present();

  protected:
    // The report's window gets the keyboard back.
    void hideEvent(QHideEvent* event) override;

  public slots:
    // The whole text of the tab shown to the clipboard, whatever is selected.
    void CopyAll();
    // The print dialog, then the tab shown on the printer chosen, with the margins set there.
    void Print();
    // The save dialog, then the tab shown into the file chosen, of the type chosen.
    void Save();
    // Find in the tab shown (Ctrl+F, F3, Shift+F3), as in the report.
    void Find();
    void FindNext();
    void FindPrevious();

  private:
    // The tab shown on printer's page inside its margins, the job named as the PDF is titled.
    void PrintShown(QPrinter& printer) const;
    // «Ворселин квадрат ДД.ММ.ГГГГ» (or the classical one's) for the tab shown, no suffix.
    QString ShownFileName() const;
    // The tab shown into the file at path; false, after the system's reason is shown, when it
    // cannot be written.
    bool SaveShown(const QString& path, vorselin::FileFormat format);
    // What the text needs in a view, frame included, as laid out in its face.
    static QSize TextSize(const QPlainTextEdit& view);
    // What the larger of the two texts needs: both tabs have the one size.
    QSize TextSize() const;
    void FitToText();
    QTabWidget* FTabs;
    QPlainTextEdit* FSquareView;
    QPlainTextEdit* FClassicalView;
    QPushButton* FCopyButton;
    QPushButton* FPrintButton;
    QPushButton* FSaveButton;
    QPushButton* FCloseButton;
    FindBar* FFindBar;
    bool FPlaced = false;
    // The report's window before the square made room beside it, and as the square left it:
    // it gets its room back while the square is closed, where nobody has moved it since.
    QRect FOwnerWas;
    QRect FOwnerMadeTo;
    bool FOwnerBack = false;
    std::optional<vorselin::BirthDate> FDate;
    std::unique_ptr<QPrinter> FPrinter; // made on first use, then kept with the user's choice
    std::unique_ptr<NameOnlyIconProvider> FFileIcons; // the save dialog's, as long as it lives
    SaveFileDialog* FSaveDialog = nullptr;
};

} // namespace vorselin::app
