// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/BirthDate.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace vorselin::app {

// How the numbers of the report's date were reached, and its square: the core's text in a
// read-only fixed-width view, to select and copy. Not modal, so it stays open beside the report
// and is given each new report's date.
class SquareWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SquareWindow(QWidget* owner);

    QPlainTextEdit* SquareView() const { return FSquareView; }
    QPushButton* CopyButton() const { return FCopyButton; }
    QPushButton* CloseButton() const { return FCloseButton; }

    // Title and text for the date, the view at the top; the selection is dropped.
    void ShowBirthDate(const vorselin::BirthDate& date);
    // Shows the window, at its first showing sized to its text and placed beside the owner
    // within the screen (clear of the report, as far as the screen has room); brings it to the
    // front.
    void Present();

  public slots:
    // The whole text to the clipboard, whatever is selected.
    void CopyAll();

  private:
    // What the text needs in the view, frame included, as laid out in its face.
    QSize TextSize() const;
    void FitToText();
    QPlainTextEdit* FSquareView;
    QPushButton* FCopyButton;
    QPushButton* FCloseButton;
    bool FPlaced = false;
};

} // namespace vorselin::app
