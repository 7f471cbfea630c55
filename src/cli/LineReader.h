// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include <unistd.h>

namespace vorselin::cli {

// Reads the file descriptor in blocks into buffer and hands out its lines without copying:
// onLine(std::string_view line, uint64_t number) with the LF (and a CR before it) removed,
// also for a last line without LF. A line that does not fit into the buffer is skipped whole
// and reported by onTooLong(number), so memory stays the size of the buffer whatever comes.
// After each read that returned less than asked, onPause() runs: more input may take a while
// (a terminal, a slow pipe), so that is the moment to flush output. Returns false with errno
// set on a read error.
template <class OnLine, class OnTooLong, class OnPause>
bool ForEachLine(int fd, std::span<char> buffer, OnLine&& onLine, OnTooLong&& onTooLong,
                 OnPause&& onPause) {
    char* const begin = buffer.data();
    const size_t capacity = buffer.size();
    size_t kept = 0;       // an unfinished line at the front of the buffer
    bool skipping = false; // inside a line found too long: drop it up to its LF
    uint64_t number = 0;

    const auto emit = [&](const char* from, const char* to) {
        if (to != from && to[-1] == '\r') {
            --to;
        }
        onLine(std::string_view(from, static_cast<size_t>(to - from)), ++number);
    };

    for (;;) {
        const size_t asked = capacity - kept;
        const ssize_t got = ::read(fd, begin + kept, asked);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            break;
        }
        const char* const end = begin + kept + static_cast<size_t>(got);
        const char* line = begin;
        const char* from = begin + kept; // the kept part holds no LF
        while (const void* found = std::memchr(from, '\n', static_cast<size_t>(end - from))) {
            const char* lf = static_cast<const char*>(found);
            if (skipping) {
                skipping = false;
            } else {
                emit(line, lf);
            }
            line = from = lf + 1;
        }
        kept = static_cast<size_t>(end - line);
        if (skipping) {
            kept = 0;
        } else if (kept == capacity) {
            onTooLong(++number);
            skipping = true;
            kept = 0;
        } else if (kept != 0 && line != begin) {
            std::memmove(begin, line, kept);
        }
        if (static_cast<size_t>(got) < asked) {
            onPause();
        }
    }
    if (kept != 0) {
        emit(begin, begin + kept);
    }
    return true;
}

} // namespace vorselin::cli
