// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Items of the menu bar as a screen reader meets them: a name and a description in the
// program's language, and an item that only draws a bar between groups is a separator there,
// not an item named by its bar.

class QAction;
class QString;

namespace vorselin::app {

void DescribeMenuItem(QAction* action, const QString& name, const QString& description);
void MarkMenuSeparator(QAction* action);

} // namespace vorselin::app
