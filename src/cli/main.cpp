// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/Cli.h"

#include <string_view>
#include <vector>

// Only QtCore is used, and no application object: the program needs no display.
int main(int argc, char* argv[]) {
    std::vector<std::string_view> args;
    args.reserve(argc > 0 ? static_cast<size_t>(argc) : 0);
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    vorselin::cli::CliEnvironment env;
    env.Today = vorselin::cli::LocalToday();
    env.FormatDate = vorselin::cli::SystemDateFormatter();
    return vorselin::cli::RunCli(args, env);
}
