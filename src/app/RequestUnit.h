// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

// The birth-date dialog. One instance lives as long as the program, so the text typed and the
// numbers of the last parse survive from one showing to the next.
class TOKBottomDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TOKBottomDlg(QWidget* parent = nullptr);

    // The most characters EDate holds; a longer paste is cut to its first part.
    static constexpr int LongestText = 4096;

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QLabel* Label1;
    QLabel* Label4;
    QLineEdit* EDate;

    int32_t Day() const { return FDay; }
    int32_t Month() const { return FMonth; }
    int32_t Year() const { return FYear; }

  public slots:
    // Closes the dialog with Accepted only for a date that passes; otherwise does nothing.
    void OKBtnClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();

    int32_t FDay = 0;
    int32_t FMonth = 0;
    int32_t FYear = 0;
};

// Shows the dialog modally; true exactly when it was closed with an accepted date.
bool AskBirthDate(TOKBottomDlg& dialog, uint16_t& Day, uint16_t& Month, uint16_t& Year);
