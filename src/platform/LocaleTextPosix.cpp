// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/LocaleText.h"

#include "report/TextEncoding.h"

#include <cerrno>
#include <cstring>

#include <iconv.h>
#include <langinfo.h>

namespace vorselin::platform {

namespace {

// UTF-8, or the C locale's ASCII, which says no more than that no locale was chosen (or the
// one chosen is not installed): messages stay UTF-8 then, as the system's own terminals are.
bool KeepsUtf8() {
    const char* set = ::nl_langinfo(CODESET);
    return set == nullptr || std::strcmp(set, "UTF-8") == 0 ||
           std::strcmp(set, "ANSI_X3.4-1968") == 0;
}

// Valid UTF-8 of text: a broken sequence becomes U+FFFD.
std::string Repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t from = pos;
        if (NextUtf8(text, pos) == BrokenUtf8) {
            out += "\uFFFD";
        } else {
            out.append(text.substr(from, pos - from));
        }
    }
    return out;
}

// text through iconv from one set to another; an unconvertible byte gives replacement and is
// skipped. False where iconv has no such conversion.
bool Convert(std::string_view text, const char* to, const char* from, std::string_view replacement,
             std::string& out) {
    const iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    const bool fromUtf8 = std::strcmp(from, "UTF-8") == 0;
    std::string in(text);
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char block[1024];
    while (inLeft > 0) {
        char* outPtr = block;
        size_t outLeft = sizeof block;
        const size_t r = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(block, static_cast<size_t>(outPtr - block));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // EILSEQ or EINVAL: one character that cannot be converted, given once.
            out += replacement;
            do {
                ++inPtr;
                --inLeft;
            } while (fromUtf8 && inLeft > 0 && (static_cast<unsigned char>(*inPtr) & 0xC0) == 0x80);
        }
    }
    char* outPtr = block;
    size_t outLeft = sizeof block;
    ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(block, static_cast<size_t>(outPtr - block));
    ::iconv_close(cd);
    return true;
}

} // namespace

std::string FromLocaleCharset(std::string_view text) {
    std::string out;
    if (KeepsUtf8() || !Convert(text, "UTF-8", ::nl_langinfo(CODESET), "\uFFFD", out)) {
        return Repaired(text);
    }
    return out;
}

std::string ToLocaleCharset(std::string_view utf8) {
    if (KeepsUtf8()) {
        return std::string(utf8);
    }
    const std::string to = std::string(::nl_langinfo(CODESET)) + "//TRANSLIT";
    std::string out;
    if (!Convert(utf8, to.c_str(), "UTF-8", "?", out)) {
        return std::string(utf8);
    }
    return out;
}

bool WriteToConsole(std::FILE*, std::string_view) {
    return false;
}

} // namespace vorselin::platform
