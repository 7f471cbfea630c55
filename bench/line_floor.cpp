// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The floor of the batch figures: standard input read in blocks and its lines counted, then
// the bytes of the file named (the batch's own output, made beforehand) written to standard
// output in blocks, so the floor reads the same input and writes the same output.
//   line_floor [file]
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool WriteAll(const char* p, size_t n) {
    while (n > 0) {
        const ssize_t put = ::write(1, p, n);
        if (put <= 0) {
            return false;
        }
        p += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    static char buffer[1 << 20];
    unsigned long lines = 0;
    for (;;) {
        const ssize_t got = ::read(0, buffer, 1 << 16);
        if (got <= 0) {
            break;
        }
        for (const char* p = buffer; (p = static_cast<const char*>(std::memchr(
                                          p, '\n', static_cast<size_t>(buffer + got - p))));
             ++p) {
            ++lines;
        }
    }
    if (argc > 1) {
        const int in = ::open(argv[1], O_RDONLY);
        if (in < 0) {
            std::perror(argv[1]);
            return 1;
        }
        for (ssize_t got; (got = ::read(in, buffer, sizeof buffer)) > 0;) {
            if (!WriteAll(buffer, static_cast<size_t>(got))) {
                return 1;
            }
        }
        ::close(in);
    } else {
        std::printf("%lu\n", lines);
    }
    return 0;
}
