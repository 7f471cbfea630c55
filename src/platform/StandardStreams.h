// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// What a command-line program finds as it starts: its arguments and standard descriptors.

#include <string>
#include <vector>

namespace vorselin::platform {

// The arguments after the program's name as UTF-8 (Windows hands main its code page's bytes,
// which lose what that page lacks; the system's own bytes elsewhere).
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// A standard descriptor closed at start is opened on the null device before anything else is
// opened, so no file of ours becomes standard input or the place messages go. Returns the
// descriptors that were closed (bit n: descriptor n); false in ok where one could not be opened.
unsigned OpenClosedStandardDescriptors(bool& ok);

// Whether more input can be read from fd at once, without waiting.
bool InputWaiting(int fd);

} // namespace vorselin::platform
