// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QGuiApplication>

#include <memory>

namespace vorselin::platform {

// A GUI application object on the offscreen platform, for a program without a window that
// lays out text (a PDF): no display needed, nothing said on standard error and nothing made
// outside what the program writes, also where XDG_RUNTIME_DIR is not set or cannot be used
// (root, cron, ssh, a relative path). None where too few file descriptors are left for Qt to
// load its platform (error then holds the error number).
std::unique_ptr<QGuiApplication> MakeOffscreenApplication(int& error);

} // namespace vorselin::platform
