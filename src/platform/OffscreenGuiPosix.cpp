// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/OffscreenGui.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorselin::platform {

namespace {

// A runtime folder Qt takes without a word or a folder of its own: an absolute path to a
// folder of this user's that only this user may enter.
bool UsableRuntimeFolder(const char* path) {
    struct stat st {};
    return path != nullptr && path[0] == '/' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

// Whether count more descriptors can be opened (Qt opens its plugins and fonts as it starts).
bool DescriptorsLeft(int count) {
    std::vector<int> probes;
    for (int i = 0; i < count; ++i) {
        const int fd = ::fcntl(2, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            break;
        }
        probes.push_back(fd);
    }
    const bool enough = probes.size() == static_cast<size_t>(count);
    for (const int fd : probes) {
        ::close(fd);
    }
    return enough;
}

} // namespace

std::unique_ptr<QGuiApplication> MakeOffscreenApplication(int& error) {
    static int argc = 3;
    static char name[] = "vorselin-report";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platformOption, offscreen, nullptr};
    // Without them Qt finds no platform plugin and aborts.
    if (!DescriptorsLeft(8)) {
        error = EMFILE;
        return nullptr;
    }
    // Qt looks into the runtime folder as it starts (is this a sandbox?); without a usable one
    // it warns and makes /tmp/runtime-<user>, or the relative folder named. A private empty
    // folder answers it and goes again.
    if (UsableRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"))) {
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    const std::string old = given != nullptr ? given : "";
    std::string folder = QFile::encodeName(QDir::tempPath()).toStdString() + "/vorselin-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        folder = "/tmp/vorselin-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) {
            folder.clear();
        }
    }
    if (!folder.empty()) {
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    if (given != nullptr) {
        ::setenv("XDG_RUNTIME_DIR", old.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    if (!folder.empty()) {
        ::rmdir(folder.c_str());
    }
    return application;
}

} // namespace vorselin::platform
