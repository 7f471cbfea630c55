// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QWidget>

class QAbstractScrollArea;
class QLineEdit;
class QPushButton;
class QTextCursor;

namespace vorselin::app {

class Notice;

// Find in a text view (the report's, or a square's): a bar below it. The text typed is looked
// for as it is typed, case aside; Enter or F3 goes to the next place, Shift+Enter or Shift+F3 to
// the one before, round the end; the bar shows which place of how many («1 из 7») and says it
// with the place's line; Esc closes the bar and gives the keyboard back to the view, where the
// place found stays selected.
class FindBar : public QWidget {
    Q_OBJECT
  public:
    // view is a QTextEdit or a QPlainTextEdit.
    FindBar(QAbstractScrollArea& view, QWidget* parent);

    // Another view to look in from now on.
    void SetView(QAbstractScrollArea& view);

    QLineEdit* Field() const { return FField; }
    // «не найдено», or the place found of how many («1 из 7»), while it shows.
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
    // The place found selected in the view, clear of the view's edges, and told.
    void ShowFound(const QTextCursor& found);

    QAbstractScrollArea* FView;
    QLineEdit* FField;
    QPushButton* FPrevious;
    QPushButton* FNext;
    QPushButton* FClose;
    Notice* FStatus;
};

} // namespace vorselin::app
