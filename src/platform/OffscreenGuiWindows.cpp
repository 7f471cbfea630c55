// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/OffscreenGui.h"

namespace vorselin::platform {

// Windows' own platform lays out text and makes no window unless one is shown, and needs no
// display: nothing offscreen to choose, no runtime folder to look after.
std::unique_ptr<QGuiApplication> MakeOffscreenApplication(int&) {
    static int argc = 1;
    static char name[] = "vorselin-report";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace vorselin::platform
