// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The menu bar for keyboard users, in every style: Alt and F10 enter it, the arrows move through
// its items, and the item the keyboard is on is drawn highlighted (the Fusion style highlights
// only an item whose menu is open, and these items have none). Once an item is chosen or Escape
// leaves the bar, the focus is back where it was.

class QMenuBar;

namespace vorselin::app {

void MakeKeyboardMenuBar(QMenuBar& bar);

} // namespace vorselin::app
