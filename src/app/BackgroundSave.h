// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QString>

#include <string_view>

class QWidget;

namespace vorselin::app {

struct SaveResult {
    bool Saved = false;
    bool Cancelled = false; // by the user: nothing to tell
    QString Error;          // the system's reason, where it failed
    QString Notice;         // what a save that went well has to tell all the same
};

// Saves bytes as the file at path on a thread of its own, so that a lock another program holds
// or a slow disk never stops the window: it goes on drawing, and after a moment a box over
// parent says that the file is being saved and offers to cancel. Returns when the save ends.
SaveResult SaveInBackground(QWidget* parent, const QString& path, std::string_view bytes);

} // namespace vorselin::app
