// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "app/Notice.h"
#include "report/DateParse.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vorselin::app {

// The birth-date dialog. One instance lives as long as the program, so the text typed and the
// date of the last parse survive from one showing to the next.
class BirthDateDialog : public QDialog {
    Q_OBJECT
  public:
    explicit BirthDateDialog(QWidget* parent = nullptr);

    // The most characters the date field holds; a longer paste is cut to its first part.
    static constexpr int LongestText = LongestBirthDateText;

    QLineEdit* DateEdit() const { return FDateEdit; }
    QPushButton* CalculateButton() const { return FCalculateButton; }
    QPushButton* CancelButton() const { return FCancelButton; }
    QLabel* QuestionLabel() const { return FQuestionLabel; }
    QLabel* ExampleLabel() const { return FExampleLabel; }
    // What is wrong with a refused text (DateRefusal: «месяц 13 вне диапазона от 1 до 12», or
    // «ожидается ДД.ММ.ГГГГ, например 01.01.1998»), shown under the field until the text changes.
    Notice* HintLabel() const { return FHintLabel; }

    // The date of the last text accepted; none after a refused one.
    std::optional<vorselin::BirthDate> Date() const { return FDate; }

  public slots:
    // Closes the dialog with Accepted only for a date that passes; otherwise does nothing.
    void AcceptIfValid();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The field takes the focus, its text selected.
    void PrepareField();
    void ShowHint(bool shown);

    QPushButton* FCalculateButton;
    QPushButton* FCancelButton;
    QLabel* FQuestionLabel; // «Когда Вы родились?»
    QLabel* FExampleLabel;  // the example of a date
    Notice* FHintLabel;
    QLineEdit* FDateEdit;
    std::optional<vorselin::BirthDate> FDate;
};

// Shows the dialog modally; the date exactly when it was closed with an accepted one.
std::optional<vorselin::BirthDate> AskBirthDate(BirthDateDialog& dialog);

} // namespace vorselin::app
