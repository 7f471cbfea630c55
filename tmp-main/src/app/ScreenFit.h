// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Every window of the program stands inside the free area of its screen: one larger than that
// area is shrunk to it. A dialog opens at the same place each time and, once closed, gives the
// keyboard back to the window that had it.

#include <QMargins>
#include <QMessageBox>
#include <QRect>

class QDialog;
class QWidget;

namespace vorselin::app {

// Window flags of a dialog of fixed size: a title and a close button, nothing to minimise or
// maximise.
inline constexpr Qt::WindowFlags FixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The client rectangle of a window that wants the client size wanted inside a frame: centred
// on centre, shrunk where the frame would not fit area, and moved so that the frame lies inside.
QRect FitInside(QSize wanted, const QMargins& frame, const QRect& area, QPoint centre);

// The window's frame: the window system's once it is known, else a usual border and title bar.
QMargins FrameOf(const QWidget& window);

// Gives window the client size wanted, or what of it fits its screen, centred on the screen.
void PlaceOnScreen(QWidget& window, QSize wanted);

// Moves (and if need be shrinks) a shown window whose frame leaves its screen back inside.
void KeepOnScreen(QWidget& window);

// How much larger than usual the desktop's text is: the program's fixed dialogs are drawn for
// the usual 9 points (their own 8-point faces), and grow with a larger desktop font; 1 where it
// is not larger.
qreal DesktopTextScale();
// A place of a fixed dialog at that scale.
QRect Scaled(const QRect& place, qreal scale);
int Scaled(int pixels, qreal scale);

// A dialog whose laid-out minimum is larger than its screen gives up what it can: buttons their
// padding and icons, layouts their wide margins, lists of choices the width of their longest
// entry (which they elide), and at last a little of its face's size.
void FitToScreen(QDialog& dialog);

enum class DialogPlace { OverWindow, ScreenCentre };

// Shows dialog modally on the screen of the active window, centred over that window or on the
// screen, inside the screen's free area; afterwards that window is active again.
int ExecDialog(QDialog& dialog, DialogPlace place = DialogPlace::OverWindow);

// A message box of the program over parent's window, with its title: a fixed dialog that
// opens and hands the keyboard back like every other.
QMessageBox::StandardButton
ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton byDefault = QMessageBox::NoButton);

} // namespace vorselin::app
