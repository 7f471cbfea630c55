// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The author's address of the mail link, a build setting.
QString AuthorEmail();

class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* owner);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QPushButton* OKButton;
    QLabel* BookLabel;
    QPlainTextEdit* Memo1;

  public slots:
    // Any mouse button released over the picture starts a message to the author and closes.
    void ProgramIconMouseUp();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Builds the box, shows it modally and destroys it again.
void ShowAboutBox(QWidget* owner);
