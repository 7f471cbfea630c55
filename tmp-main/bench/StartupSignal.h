// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// For the start-up measurement: the first window to paint itself sends 'W', the first dialog
// 'D', to the file descriptor named by VORSELIN_PROBE_FD, and after the dialog the process
// ends on the spot, so the driver sees the moments the first window and the dialog are on
// screen (a window paints once it is mapped) and the peak memory up to them.

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <cstdlib>

#include <unistd.h>

class DialogShownSignal : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow()) {
            return false;
        }
        if (!FWindowShown) {
            FWindowShown = true;
            Send('W');
        }
        if (qobject_cast<QDialog*>(watched) != nullptr) {
            Send('D');
            // No teardown: what comes after the dialog is not start-up.
            ::_exit(0);
        }
        return false;
    }

  private:
    static void Send(char byte) {
        static const int fd = [] {
            const char* text = std::getenv("VORSELIN_PROBE_FD");
            return text ? std::atoi(text) : -1;
        }();
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
        }
    }
    bool FWindowShown = false;
};
