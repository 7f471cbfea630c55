// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vorselin::app {

// The author's address of the mail link, a build setting.
QString AuthorEmail();

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* owner);

    QFrame* Panel() const { return FPanel; }
    QLabel* Picture() const { return FPicture; }
    QLabel* ProductName() const { return FProductName; }
    QLabel* VersionLabel() const { return FVersion; }
    QLabel* BookLabel() const { return FBookLabel; }
    QPlainTextEdit* Description() const { return FDescription; }
    QPushButton* OkButton() const { return FOkButton; }

  public slots:
    // Any mouse button released over the picture starts a message to the author and closes.
    void MailAuthor();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MakePanel();
    void MakePicture();
    void MakeCaptions();
    void MakeDescription();
    void MakeOkButton();
    void FitToText();

    qreal FScale = 1; // of a larger desktop font
    QFrame* FPanel;
    QFrame* FInnerBevel; // the panel's raised inside, which grows with it
    QLabel* FPicture;
    QLabel* FProductName;
    QLabel* FVersion;
    QLabel* FBookLabel;
    QPlainTextEdit* FDescription;
    QPushButton* FOkButton;
};

// Builds the box, shows it modally and destroys it again.
void ShowAboutBox(QWidget* owner);

} // namespace vorselin::app
