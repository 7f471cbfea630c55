// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vorselin::app {

// How the numbers of the report's date were reached, and its square: the core's text in a
// read-only fixed-width view, to select and copy; in a second tab the classical square that
// other tools show, in the same form. Not modal, so it stays open beside the report and is
// given each new report's date.
class SquareWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SquareWindow(QWidget* owner);

    QPlainTextEdit* SquareView() const { return FSquareView; }
    QPlainTextEdit* ClassicalView() const { return FClassicalView; }
    QTabWidget* Tabs() const { return FTabs; }
    QPushButton* CopyButton() const { return FCopyButton; }
    QPushButton* CloseButton() const { return FCloseButton; }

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

  private:
    // What the text needs in a view, frame included, as laid out in its face.
    static QSize TextSize(const QPlainTextEdit& view);
    // What the larger of the two texts needs: both tabs have the one size.
    QSize TextSize() const;
    void FitToText();
    QTabWidget* FTabs;
    QPlainTextEdit* FSquareView;
    QPlainTextEdit* FClassicalView;
    QPushButton* FCopyButton;
    QPushButton* FCloseButton;
    bool FPlaced = false;
};

} // namespace vorselin::app
