// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "app/BirthDateDialog.h"
#include "app/MainWindow.h"

#include <QObject>

#include <memory>

class QApplication;

namespace vorselin::app {

// The program's start as the user meets it: the birth-date dialog comes first, before anything
// it does not need is loaded. Once the dialog is on screen the rest is made while the user
// types: the window icon, Qt's own texts in Russian, the main window, shown under the dialog.
// The first accepted date writes the window's first report; a cancel leaves the window empty.
class DesktopStart : public QObject {
  public:
    explicit DesktopStart(QApplication& app, MainWindow::Clock clock = MainWindow::SystemClock());
    ~DesktopStart() override;

    // Asks for the first date as soon as the event loop runs.
    void Begin();

    BirthDateDialog& Dialog() { return FDialog; }
    // Null until the dialog has been painted (or closed) for the first time.
    MainWindow* Window() const { return FWindow.get(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AskFirstDate();
    void MakeWindow();

    QApplication& FApp;
    MainWindow::Clock FClock;
    // Lives as long as the window, so what was typed is kept between showings.
    BirthDateDialog FDialog;
    std::unique_ptr<MainWindow> FWindow;
};

} // namespace vorselin::app
