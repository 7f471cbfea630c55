// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The floor of the batch figure: standard input read in blocks and its lines counted,
// nothing else.
#include <cstdio>
#include <cstring>

#include <unistd.h>

int main() {
    static char buffer[1 << 16];
    unsigned long lines = 0;
    for (;;) {
        const ssize_t got = ::read(0, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        for (const char* p = buffer; (p = static_cast<const char*>(std::memchr(
                                          p, '\n', static_cast<size_t>(buffer + got - p))));
             ++p) {
            ++lines;
        }
    }
    std::printf("%lu\n", lines);
    return 0;
}
