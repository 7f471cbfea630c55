// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QLabel>

namespace vorselin::app {

// A short message in a window that a screen reader speaks when it appears: a notification to
// assistive technology, said again each time it is told, even when it already shows.
class Notice : public QLabel {
    Q_OBJECT
  public:
    explicit Notice(QWidget* parent);

    // Shows text and has it spoken, or spoken in its place (a longer text for the ear).
    void Tell(const QString& text, const QString& spoken = QString());
};

} // namespace vorselin::app
