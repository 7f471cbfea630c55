// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// plugin-consumer MODE TODAY < DATES: the consumer, made a shared object of its own that takes
// the static library in, run from here.
extern "C" int ConsumerMain(int argc, char** argv);

int main(int argc, char** argv) {
    return ConsumerMain(argc, argv);
}
