// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Items of the menu bar as a screen reader meets them: a name and a description in the
// program's language, and an item that only draws a bar between groups is a separator there,
// not an item named by its bar. Dialogs tell when they are modal.

class QAction;
class QString;
class QWidget;

namespace vorselin::app {

void DescribeMenuItem(QAction* action, const QString& name, const QString& description);
void MarkMenuSeparator(QAction* action);

// From here on, a dialog that runs modally says so to assistive technology.
void TellModalDialogs();

// The program's own ways to assistive technology, before any window is made: an object's
// interface is made once, at its first event, and kept.
void InstallAccessibility();

// A picture (a QLabel) that is a link: a screen reader meets a link with a press action,
// which acts as Enter on it.
void MarkLink(QWidget* picture);

} // namespace vorselin::app
