// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/OffscreenGui.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace vorselin::platform {

std::unique_ptr<QGuiApplication> MakeOffscreenApplication() {
    static int argc = 3;
    static char name[] = "vorselin-report";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platformOption, offscreen, nullptr};
    // Qt looks into the runtime folder as it starts (is this a sandbox?); without the variable
    // it warns and makes /tmp/runtime-<user>. A private empty folder answers it and goes again.
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr) {
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    std::string folder = QFile::encodeName(QDir::tempPath()).toStdString() + "/vorselin-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    ::unsetenv("XDG_RUNTIME_DIR");
    ::rmdir(folder.c_str());
    return application;
}

} // namespace vorselin::platform
