// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/LocaleText.h"

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <climits>

namespace vorselin::platform {

namespace {

// The whole of text in one code page as UTF-16; what is not valid there becomes U+FFFD.
std::wstring Wide(std::string_view text, UINT codePage) {
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int count = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), count);
    return wide;
}

// UTF-16 in a code page: what the code page lacks is written as near as Windows can (its best
// fit: « as <<) or as '?'.
std::string Narrow(const std::wstring& wide, UINT codePage) {
    if (wide.empty() || wide.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int count =
        ::WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(count), '\0');
    ::WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), count, nullptr, nullptr);
    return text;
}

} // namespace

// The process's ANSI code page is its locale's character set (CP1251 on a Russian Windows);
// UTF-8 where the system is set to it.
std::string FromLocaleCharset(std::string_view text) {
    return Narrow(Wide(text, ::GetACP()), CP_UTF8);
}

std::string ToLocaleCharset(std::string_view utf8) {
    return Narrow(Wide(utf8, CP_UTF8), ::GetACP());
}

bool WriteToConsole(std::FILE* stream, std::string_view utf8) {
    const int fd = ::_fileno(stream);
    if (fd < 0 || ::_isatty(fd) == 0) {
        return false;
    }
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || ::GetConsoleMode(handle, &mode) == 0) {
        return false; // a character device that is no console (NUL)
    }
    std::fflush(stream);
    const std::wstring wide = Wide(utf8, CP_UTF8);
    // A console takes a limited amount at a time on older Windows. One that fails midway (it
    // was closed) is still where the text went: nothing is written again elsewhere.
    constexpr size_t Chunk = 8192;
    for (size_t pos = 0; pos < wide.size(); pos += Chunk) {
        const auto count = static_cast<DWORD>(std::min(Chunk, wide.size() - pos));
        DWORD written = 0;
        if (::WriteConsoleW(handle, wide.data() + pos, count, &written, nullptr) == 0) {
            break;
        }
    }
    return true;
}

} // namespace vorselin::platform
