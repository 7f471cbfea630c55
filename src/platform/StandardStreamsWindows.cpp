// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/StandardStreams.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <climits>

namespace vorselin::platform {

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    std::vector<std::string> args;
    int count = 0;
    // The system's UTF-16 command line is split afresh, so argc and argv serve only as the
    // fallback when that fails.
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        for (int i = 1; i < argc; ++i) {
            args.emplace_back(argv[i]);
        }
        return args;
    }
    for (int i = 1; i < count; ++i) {
        // The first call only measures. A length of -1 includes the closing zero, so a Cyrillic
        // letter needs 2 + 1 = 3 bytes.
        const int size =
            ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        // At least one byte, so that pop_back has something to remove; a failed measurement yields
        // an empty argument.
        std::string arg(static_cast<size_t>(size > 0 ? size : 1), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
        arg.pop_back(); // the closing zero
        args.push_back(std::move(arg));
    }
    ::LocalFree(wide);
    return args;
}

unsigned OpenClosedStandardDescriptors(bool& ok) {
    ok = true;
    unsigned closed = 0;
    // Bytes, not text: the C library would add CR before LF and stop reading at Ctrl+Z.
    for (int fd = 0; fd <= 2; ++fd) {
        // Going upwards lets _open, which takes the lowest free descriptor, land on fd.
        if (::_get_osfhandle(fd) == -1) {
            closed |= 1u << fd;
            if (::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY) != fd) {
                ok = false;
            }
        }
        ::_setmode(fd, _O_BINARY);
    }
    return closed;
}

bool InputWaiting(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    DWORD available = 0;
    switch (::GetFileType(handle)) {
    case FILE_TYPE_PIPE:
        // Peeking leaves the bytes in the pipe for the real read; a failed peek counts as nothing
        // waiting.
        return ::PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) != 0 &&
               available > 0;
    case FILE_TYPE_DISK:
        // A read from a disk file does not wait for a writer, so this holds at its end too.
        return true;
    default:
        // A console, or a handle whose type is unknown, is reported as having nothing waiting.
        return false;
    }
}

} // namespace vorselin::platform
