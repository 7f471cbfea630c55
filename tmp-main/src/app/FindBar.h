// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace vorselin::app {

class Notice;

// Find in the report: a bar below the view. The text typed is looked for as it is typed, case
// aside; Enter or F3 goes to the next place, Shift+Enter or Shift+F3 to the one before, round
// the end; Esc closes the bar and gives the keyboard back to the report, where the place found
// stays selected.
class FindBar : public QWidget {
    Q_OBJECT
  public:
    FindBar(QTextEdit& view, QWidget* parent);

    QLineEdit* Field() const { return FField; }
    // «не найдено» while it shows.
    Notice* Status() const { return FStatus; }

    // Shows the bar with its text selected, the report's selection in it where there is one.
    void Open();
    // The next (or previous) place of the text; with no text yet, the bar opens.
    void FindNext(bool backward = false);
    void Close();

  protected:
    void keyPressEvent(class QKeyEvent* event) override;

  private:
    // From the selection's start (as typed) or past it (the next place).
    void Find(bool backward, bool fromStart);

    QTextEdit& FView;
    QLineEdit* FField;
    QPushButton* FPrevious;
    QPushButton* FNext;
    QPushButton* FClose;
    Notice* FStatus;
};

} // namespace vorselin::app
