// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Where no window system answers (an ssh session, a server), Qt ends the program inside the
// QApplication constructor with a page about platform plugins and a core dump. Around that
// constructor the program says instead, in one line, that there is no display and where the
// report is to be had without one, and exits with status 1.

#include <QString>

namespace vorselin::app {

// The line. scripts/run says the same with scripts/report, which builds and runs vorselin-report
// in a checkout, in the place of vorselin-report.
QString NoDisplayMessage();

// Holds Qt's messages back while it lives; a fatal one about the platform ends the program with
// NoDisplayMessage() and exit status 1. Once it is gone, the messages held back go out as usual.
class NoDisplayGuard {
  public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};

} // namespace vorselin::app
