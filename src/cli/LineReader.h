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

// The first CR or LF in [from, to), or to.
inline const char* FindLineEnd(const char* from, const char* to) {
    const void* lf = std::memchr(from, '\n', static_cast<size_t>(to - from));
    const char* const stop = lf != nullptr ? static_cast<const char*>(lf) : to;
    const void* cr = std::memchr(from, '\r', static_cast<size_t>(stop - from));
    return cr != nullptr ? static_cast<const char*>(cr) : stop;
}

// Reads the file descriptor in blocks into buffer and hands out its lines without copying:
// onLine(std::string_view line, uint64_t number), a line ended by LF, CR LF or a lone CR (old
// Mac files), also a last line without any. A line longer than buffer.size() - 1 bytes does
// not fit with its line end; it is skipped whole and reported by onTooLong(number), so memory
// stays the size of the buffer whatever comes. After each read that returned less than
// asked, onPause() runs: more input may take a while (a terminal, a slow pipe), so that is the
// moment to flush output. Returns false with errno set on a read error.
template <class OnLine, class OnTooLong, class OnPause>
bool ForEachLine(int fd, std::span<char> buffer, OnLine&& onLine, OnTooLong&& onTooLong,
                 OnPause&& onPause) {
    char* const begin = buffer.data();
    const size_t capacity = buffer.size();
    size_t kept = 0;       // an unfinished line at the front of the buffer
    bool skipping = false; // inside a line found too long: drop it up to its line end
    bool afterCr = false;  // the last line ended with CR: an LF right after it belongs to it
    uint64_t number = 0;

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
        const char* from = begin + kept; // the kept part holds no line end
        if (afterCr && from != end) {
            afterCr = false;
            if (*from == '\n') {
                line = ++from; // only at the front: nothing is kept after a line end
            }
        }
        for (const char* eol; (eol = FindLineEnd(from, end)) != end;) {
            if (skipping) {
                skipping = false;
            } else {
                onLine(std::string_view(line, static_cast<size_t>(eol - line)), ++number);
            }
            from = eol + 1;
            if (*eol == '\r') {
                if (from == end) {
                    afterCr = true;
                } else if (*from == '\n') {
                    ++from;
                }
            }
            line = from;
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
        onLine(std::string_view(begin, kept), ++number);
    }
    return true;
}

} // namespace vorselin::cli
