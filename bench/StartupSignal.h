// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// For the start-up measurement: once the first dialog has painted itself, one byte goes to
// the file descriptor named by VORSELIN_PROBE_FD and the process ends on the spot, so the
// driver sees the moment the dialog is on screen and the peak memory up to it.

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <cstdlib>

#include <unistd.h>

class DialogShownSignal : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QDialog*>(watched) != nullptr) {
            static const int fd = [] {
                const char* text = std::getenv("VORSELIN_PROBE_FD");
                return text ? std::atoi(text) : -1;
            }();
            if (fd >= 0) {
                const char byte = 'D';
                [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
            }
            // No teardown: what comes after the dialog is not start-up.
            ::_exit(0);
        }
        return false;
    }
};
