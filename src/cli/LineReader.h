// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "platform/StandardStreams.h"

#include <algorithm>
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

// The last CR or LF in [from, to), or nullptr.
inline const char* FindLastLineEnd(const char* from, const char* to) {
    for (const char* p = to; p != from;) {
        --p;
        if (*p == '\n' || *p == '\r') {
            return p;
        }
    }
    return nullptr;
}

// onLine(line) for each line of lines, a run of whole lines as ForEachLineBlock hands it out;
// returns how many there were.
template <class OnLine> uint64_t ForEachLineOf(std::string_view lines, OnLine&& onLine) {
    const char* from = lines.data();
    const char* const end = from + lines.size();
    uint64_t count = 0;
    while (from != end) {
        const char* const eol = FindLineEnd(from, end);
        onLine(std::string_view(from, static_cast<size_t>(eol - from)));
        ++count;
        if (eol == end) {
            break; // the last line of the input, without a line end
        }
        from = eol + 1;
        if (*eol == '\r' && from != end && *from == '\n') {
            ++from;
        }
    }
    return count;
}

// Standard input as UTF-8: a file that a Windows editor saved as UTF-16 (little or big endian,
// with its byte order mark) is decoded, and a UTF-8 byte order mark is skipped. Anything else
// is passed on as it is read.
class InputDecoder {
  public:
    explicit InputDecoder(int fd) : FFd(fd) {}

    // Like read(2): up to size bytes of UTF-8 into out, 0 at the end.
    ssize_t Read(char* out, size_t size) {
        if (FStart) {
            FStart = false;
            const ssize_t got = ReadStart(out, std::min(size, sizeof FRaw));
            if (got <= 0 || FMode == Mode::Plain) {
                return got;
            }
            // The bytes after the mark are UTF-16: decoded from here.
            FRawSize = static_cast<size_t>(got);
            std::memcpy(FRaw, out, FRawSize);
        }
        if (FMode == Mode::Plain) {
            return ReadRetrying(out, size);
        }
        while (FDecodedAt == FDecodedSize) {
            const ssize_t got = Decode();
            if (got <= 0) {
                return got;
            }
        }
        const size_t n = std::min(size, FDecodedSize - FDecodedAt);
        std::memcpy(out, FDecoded + FDecodedAt, n);
        FDecodedAt += n;
        return static_cast<ssize_t>(n);
    }

  private:
    enum class Mode { Plain, Utf16Le, Utf16Be };

    ssize_t ReadRetrying(char* out, size_t size) {
        for (;;) {
            const ssize_t got = ::read(FFd, out, size);
            if (got >= 0 || errno != EINTR) {
                return got;
            }
        }
    }

    // The first bytes, with any byte order mark taken off; a mark cut by a short read (a
    // slow pipe) is read to its end first.
    ssize_t ReadStart(char* out, size_t size) {
        const auto byte = [out](size_t i) { return static_cast<unsigned char>(out[i]); };
        size_t have = 0;
        for (;;) {
            const ssize_t got = ReadRetrying(out + have, size - have);
            if (got < 0) {
                return got;
            }
            have += static_cast<size_t>(got);
            const bool utf8Mark = (have < 1 || byte(0) == 0xEF) && (have < 2 || byte(1) == 0xBB);
            const bool utf16Mark = have < 2 && (have < 1 || byte(0) == 0xFF || byte(0) == 0xFE);
            if (got == 0 || have >= 3 || (!utf8Mark && !utf16Mark)) {
                break;
            }
        }
        size_t mark = 0;
        if (have >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
            mark = 3;
        } else if (have >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
            FMode = Mode::Utf16Le;
            mark = 2;
        } else if (have >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
            FMode = Mode::Utf16Be;
            mark = 2;
        }
        std::memmove(out, out + mark, have - mark);
        return static_cast<ssize_t>(have - mark);
    }

    // Reads UTF-16 (unless some is left) and decodes its whole units into FDecoded; a unit
    // without its pair becomes U+FFFD. Returns the bytes decoded, 0 at the end.
    ssize_t Decode() {
        FDecodedAt = 0;
        FDecodedSize = 0;
        if (FRawSize < 2) {
            const ssize_t got = ReadRetrying(FRaw + FRawSize, sizeof FRaw - FRawSize);
            if (got < 0) {
                return got;
            }
            if (got == 0) {
                // The end: half a unit or a lone leading surrogate is no character.
                if (FRawSize != 0 || FHigh != 0) {
                    FRawSize = 0;
                    FHigh = 0;
                    FDecodedSize = PutUtf8(FDecoded, 0xFFFD);
                }
                return static_cast<ssize_t>(FDecodedSize);
            }
            FRawSize += static_cast<size_t>(got);
        }
        size_t i = 0;
        for (; i + 1 < FRawSize; i += 2) {
            const auto a = static_cast<unsigned char>(FRaw[i]);
            const auto b = static_cast<unsigned char>(FRaw[i + 1]);
            const char32_t unit = FMode == Mode::Utf16Le ? (b << 8 | a) : (a << 8 | b);
            if (FHigh != 0) {
                const char32_t high = FHigh;
                FHigh = 0;
                if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    FDecodedSize += PutUtf8(FDecoded + FDecodedSize,
                                            0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                    continue;
                }
                FDecodedSize += PutUtf8(FDecoded + FDecodedSize, 0xFFFD);
            }
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                FHigh = unit;
            } else {
                const bool lone = unit >= 0xDC00 && unit <= 0xDFFF;
                FDecodedSize += PutUtf8(FDecoded + FDecodedSize, lone ? 0xFFFD : unit);
            }
        }
        std::memmove(FRaw, FRaw + i, FRawSize - i);
        FRawSize -= i;
        return static_cast<ssize_t>(FDecodedSize) + (FDecodedSize == 0 ? 1 : 0);
    }

    static size_t PutUtf8(char* out, char32_t c) {
        if (c < 0x80) {
            out[0] = static_cast<char>(c);
            return 1;
        }
        if (c < 0x800) {
            out[0] = static_cast<char>(0xC0 | c >> 6);
            out[1] = static_cast<char>(0x80 | (c & 0x3F));
            return 2;
        }
        if (c < 0x10000) {
            out[0] = static_cast<char>(0xE0 | c >> 12);
            out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out[2] = static_cast<char>(0x80 | (c & 0x3F));
            return 3;
        }
        out[0] = static_cast<char>(0xF0 | c >> 18);
        out[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out[3] = static_cast<char>(0x80 | (c & 0x3F));
        return 4;
    }

    static constexpr size_t RawSize = size_t{1} << 16;

    int FFd;
    bool FStart = true;
    Mode FMode = Mode::Plain;
    char FRaw[RawSize];
    size_t FRawSize = 0;
    char32_t FHigh = 0; // a leading surrogate waiting for its pair
    // Each unit gives at most three bytes, a replaced leading surrogate three more.
    char FDecoded[RawSize / 2 * 3 + 8];
    size_t FDecodedAt = 0;
    size_t FDecodedSize = 0;
};

// What ForEachLineBlock does after a block.
enum class ReadOn { Continue, Stop };

// Reads the file descriptor (through InputDecoder) in reads of at most readSize bytes into
// buffer and hands out runs of whole lines without copying: onBlock(std::string_view lines),
// valid during the call, for ForEachLineOf to split. A line ends with LF, CR LF or a lone CR
// (old Mac files); the last line of the input may have none. A line longer than
// buffer.size() - 1 bytes does not fit with its line end; it is skipped whole and reported by
// onTooLong(), in its place among the blocks, so memory stays the size of the buffer whatever
// comes. When a read returned less than asked and no more input is waiting, onPause() runs:
// more may take a while (a terminal, a slow pipe), so that is the moment to flush output.
// onBlock and onPause return whether to go on. Returns false with errno set on a read error.
template <class OnBlock, class OnTooLong, class OnPause>
bool ForEachLineBlock(int fd, std::span<char> buffer, size_t readSize, OnBlock&& onBlock,
                      OnTooLong&& onTooLong, OnPause&& onPause) {
    char* const begin = buffer.data();
    const size_t capacity = buffer.size();
    InputDecoder input(fd);
    size_t kept = 0;       // an unfinished line at the front of the buffer
    bool skipping = false; // inside a line found too long: drop it up to its line end
    bool afterCr = false;  // the last line ended with CR: an LF right after it belongs to it

    for (;;) {
        const size_t asked = std::min(capacity - kept, readSize);
        const ssize_t got = input.Read(begin + kept, asked);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        const char* const end = begin + kept + static_cast<size_t>(got);
        // Nothing is kept after a CR that ended a block: an LF now belongs to it.
        const char* line = begin;
        if (afterCr) {
            afterCr = false;
            if (*line == '\n') {
                ++line;
            }
        }
        if (skipping) {
            const char* const eol = FindLineEnd(line, end);
            if (eol == end) {
                continue;
            }
            skipping = false;
            line = eol + 1;
            if (*eol == '\r') {
                if (line == end) {
                    afterCr = true;
                } else if (*line == '\n') {
                    ++line;
                }
            }
        }
        // The kept part holds no line end.
        const char* const from = std::max<const char*>(line, begin + kept);
        if (const char* const last = FindLastLineEnd(from, end)) {
            if (onBlock(std::string_view(line, static_cast<size_t>(last + 1 - line))) ==
                ReadOn::Stop) {
                return true;
            }
            line = last + 1;
            afterCr = *last == '\r' && line == end;
        }
        kept = static_cast<size_t>(end - line);
        if (kept == capacity) {
            onTooLong();
            skipping = true;
            kept = 0;
        } else if (kept != 0 && line != begin) {
            std::memmove(begin, line, kept);
        }
        if (static_cast<size_t>(got) < asked) {
            if (!platform::InputWaiting(fd) && onPause() == ReadOn::Stop) {
                return true;
            }
        }
    }
    if (kept != 0 && !skipping) {
        onBlock(std::string_view(begin, kept));
    }
    return true;
}

// ForEachLineBlock one line at a time: onLine(std::string_view line, uint64_t number) and
// onTooLong(uint64_t number), numbered from 1; reading stops after a block once stop() is true.
template <class OnLine, class OnTooLong, class OnPause, class Stop>
bool ForEachLine(int fd, std::span<char> buffer, OnLine&& onLine, OnTooLong&& onTooLong,
                 OnPause&& onPause, Stop&& stop) {
    uint64_t number = 0;
    return ForEachLineBlock(
        fd, buffer, buffer.size(),
        [&](std::string_view lines) {
            ForEachLineOf(lines, [&](std::string_view line) { onLine(line, ++number); });
            return stop() ? ReadOn::Stop : ReadOn::Continue;
        },
        [&] { onTooLong(++number); }, onPause);
}

} // namespace vorselin::cli
