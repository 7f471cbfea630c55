// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/DesktopStart.h"

#include "app/QtTexts.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QWindow>

namespace vorselin::app {

DesktopStart::DesktopStart(QApplication& app, MainWindow::Clock clock)
    : FApp(app), FClock(std::move(clock)) {
    FDialog.installEventFilter(this);
}

DesktopStart::~DesktopStart() = default;

void DesktopStart::Begin() {
    QMetaObject::invokeMethod(this, &DesktopStart::AskFirstDate, Qt::QueuedConnection);
}

bool DesktopStart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &FDialog && event->type() == QEvent::Paint) {
        FDialog.removeEventFilter(this);
        // Queued, so this paint reaches the screen first.
        QMetaObject::invokeMethod(this, &DesktopStart::MakeWindow, Qt::QueuedConnection);
    }
    return false;
}

namespace {

// A Wayland compositor puts a window mapped later over the dialog and takes no transient parent
// for a surface already shown: there the window is shown first and the dialog over it, as its
// own.
bool WindowBeforeDialog() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void DesktopStart::AskFirstDate() {
    if (WindowBeforeDialog()) {
        FDialog.removeEventFilter(this);
        MakeWindow();
        FWindow->show();
        FDialog.winId();
        if (QWindow* dialogWindow = FDialog.windowHandle()) {
            dialogWindow->setTransientParent(FWindow->windowHandle());
        }
    }
    const std::optional<vorselin::BirthDate> birth = AskBirthDate(FDialog);
    MakeWindow();
    FWindow->show();
    // Nobody else hands the keyboard to the window when its first dialog closes.
    FWindow->activateWindow();
    if (birth) {
        FWindow->WriteBirthReport(*birth);
    }
}

void DesktopStart::MakeWindow() {
    if (FWindow) {
        return;
    }
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vorselin.png")));
    InstallRussianQtTexts(FApp);
    FWindow = std::make_unique<MainWindow>(FDialog, FClock);
    if (WindowBeforeDialog()) {
        return;
    }
    FWindow->show();
    if (FDialog.isVisible()) {
        // The dialog stays over the window, as the window's own, and keeps the keyboard.
        if (QWindow* dialogWindow = FDialog.windowHandle()) {
            dialogWindow->setTransientParent(FWindow->windowHandle());
        }
        FDialog.raise();
        FDialog.activateWindow();
    }
}

} // namespace vorselin::app
