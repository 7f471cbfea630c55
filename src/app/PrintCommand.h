// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace vorselin::app {

// The print command's dialog over owner for printer, as every window of the program shows it:
// the printers' names whole, a «Просмотр...» of the pages that paint draws, and printed to a
// file the name offered (without its folder or suffix) as a PDF in the folder printed to last, else
// in the folder saves start in. True when the user chose to print, in the dialog or in its preview;
// the caller then prints once.
bool AskToPrint(QWidget* owner, QPrinter& printer, const QString& offeredName,
                const std::function<void(QPrinter&)>& paint, const char* objectName);

} // namespace vorselin::app
