// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

class QPushButton;

namespace vorselin::app {

// Room on each side of the caption, as wide as a line is high: styles such as Fusion give a
// laid-out button little more than its text.
void PadButton(QPushButton* button);

// Enter presses the button while it has the keyboard, as Space does, and never while another
// widget has it.
void PressOnEnter(QPushButton* button);

// The button that Enter presses is framed in the highlight colour while it is the default, in
// every style: Fusion marks it faintly and the Windows style not at all.
void MarkDefaultButton(QPushButton* button);

} // namespace vorselin::app
