// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Qt's own dialogs as a screen reader and the keyboard meet them: their lists and boxes named by
// the captions beside them, and every button within reach of Tab.

class QFileDialog;
class QFontDialog;
class QPrintDialog;
class QPrintPreviewDialog;

namespace vorselin::app {

// The name and the file type boxes labelled by their captions («Типы файлов:»).
void LabelFileDialog(QFileDialog& dialog);

// The printers' box says the printer chosen, and a new one as it is chosen.
void LabelPrintDialog(QPrintDialog& dialog);

// The family, style and size lists named as the boxes over them.
void LabelFontDialog(QFontDialog& dialog);

// The toolbar's buttons («Печать» among them) reached by Tab and named; the pages named, and
// the keyboard on them at first.
void OpenPreviewToKeyboard(QPrintPreviewDialog& dialog);

} // namespace vorselin::app
