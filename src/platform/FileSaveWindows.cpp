// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

// The save on Windows: a regular file is written into a new file beside it, flushed, and put in
// its place by ReplaceFileW, which keeps the old file's attributes, security, streams and
// creation time (MoveFileExW for a file that is new). Where that cannot keep what the file is
// (a hard link, a folder one may not create in) the content is gathered and written in place,
// its room reserved first. A console, a pipe or a device named is written into directly. In
// this file an error number given to Fail is Windows' own (GetLastError).

namespace vorselin::platform {

namespace {

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int count = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), count);
    return wide;
}

// The system's text for a Windows error, in the user's language, without its closing stop.
QString WindowsErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&text),
        0, nullptr);
    QString message;
    if (length > 0 && text != nullptr) {
        message = QString::fromWCharArray(text, static_cast<int>(length)).trimmed();
        if (message.endsWith(QLatin1Char('.'))) {
            message.chop(1);
        }
    }
    ::LocalFree(text);
    return message.isEmpty() ? QStringLiteral("ошибка Windows %1").arg(error) : message;
}

// The Windows error that says what a C library error number says, for the system's text.
DWORD WindowsErrorOf(int error) {
    struct Pair {
        int Errno;
        DWORD Windows;
    };
    static constexpr Pair Pairs[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {ENOSPC, ERROR_DISK_FULL},
        {EEXIST, ERROR_FILE_EXISTS},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
        {EBADF, ERROR_INVALID_HANDLE},
        {EINVAL, ERROR_INVALID_PARAMETER},
        {EPIPE, ERROR_BROKEN_PIPE},
        {EIO, ERROR_WRITE_FAULT},
        {EAGAIN, ERROR_NOT_ENOUGH_MEMORY},
        {EFBIG, ERROR_FILE_TOO_LARGE},
        {EISDIR, ERROR_DIRECTORY},
        {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {EROFS, ERROR_WRITE_PROTECT},
    };
    const auto* found = std::find_if(std::begin(Pairs), std::end(Pairs),
                                     [error](const Pair& pair) { return pair.Errno == error; });
    return found != std::end(Pairs) ? found->Windows : 0;
}

// The names of the new files being written, for RemoveSaveLeftovers.
std::mutex GLeftoversMutex;
std::vector<std::wstring> GLeftovers;

void AddLeftover(const std::wstring& name) {
    const std::lock_guard<std::mutex> lock(GLeftoversMutex);
    GLeftovers.push_back(name);
}

void DropLeftover(const std::wstring& name) {
    const std::lock_guard<std::mutex> lock(GLeftoversMutex);
    std::erase(GLeftovers, name);
}

HANDLE HandleOf(int fd) {
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// The whole of bytes into a handle: 0, or Windows' error.
DWORD WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (::WriteFile(handle, bytes.data(), chunk, &written, nullptr) == 0) {
            return ::GetLastError();
        }
        if (written == 0) {
            return ERROR_WRITE_FAULT;
        }
        bytes.remove_prefix(written);
    }
    return 0;
}

// A descriptor of the C library for a handle, or -1 (the handle is closed then).
int Descriptor(HANDLE handle) {
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (fd < 0) {
        ::CloseHandle(handle);
    }
    return fd;
}

void Close(int& fd) {
    if (fd >= 0) {
        ::_close(fd);
        fd = -1;
    }
}

constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                 FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

} // namespace

FileSave::FileSave(std::string_view path) : FPath(path) {}

FileSave::FileSave(const QString& path) : FPath(path.toStdString()) {}

FileSave::~FileSave() {
    Cancel();
}

bool FileSave::Fail(int error, const QString& context) {
    if (!FFailed) {
        FFailed = true;
        FError = WindowsErrorText(error != 0 ? static_cast<DWORD>(error) : ERROR_WRITE_FAULT);
        if (!context.isEmpty()) {
            FError = context + ": " + FError;
        }
    }
    return false;
}

bool FileSave::Open(Fifo) {
    const std::wstring path = Wide(FPath);
    if (path.empty()) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    // Opened as named: Windows applies its refusals (read-only, another program's lock).
    const HANDLE target =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
    if (target == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            return Fail(error);
        }
        FCreated = true;
    } else if (::GetFileType(target) != FILE_TYPE_DISK) {
        // A console, a pipe, a printer port: written into as it is.
        FTarget = Descriptor(target);
        FMode = Mode::Direct;
        return FTarget >= 0 || Fail(ERROR_INVALID_HANDLE);
    } else {
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileInformationByHandle(target, &info) == 0) {
            const DWORD error = ::GetLastError();
            ::CloseHandle(target);
            return Fail(error);
        }
        attributes = info.dwFileAttributes & KeptAttributes;
        // Replacing a file of several names would part it from the others.
        if (info.nNumberOfLinks > 1) {
            FTarget = Descriptor(target);
            FMode = Mode::InPlace;
            return FTarget >= 0 || Fail(ERROR_INVALID_HANDLE);
        }
        ::CloseHandle(target);
    }
    // The new file beside the target, under a name no other save takes.
    const QFileInfo info(QString::fromStdWString(path));
    const std::wstring folder = QDir::toNativeSeparators(info.absolutePath()).toStdWString();
    const std::wstring base = info.fileName().toStdWString();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = folder + L"\\~" + base + L"." +
                                  std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(attempt) + L".tmp";
        const HANDLE temporary =
            ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes, nullptr);
        if (temporary != INVALID_HANDLE_VALUE) {
            FTemporary = Descriptor(temporary);
            if (FTemporary < 0) {
                ::DeleteFileW(name.c_str());
                return Fail(ERROR_INVALID_HANDLE);
            }
            FTempName = QString::fromStdWString(name).toStdString();
            AddLeftover(name);
            FMode = Mode::Replace;
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS) {
            continue;
        }
        if (error == ERROR_ACCESS_DENIED && !FCreated) {
            // A folder one may not create in, a file one may write: in place.
            const HANDLE again =
                ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
            if (again == INVALID_HANDLE_VALUE) {
                return Fail(::GetLastError());
            }
            FTarget = Descriptor(again);
            FMode = Mode::InPlace;
            return FTarget >= 0 || Fail(ERROR_INVALID_HANDLE);
        }
        return Fail(error);
    }
    return Fail(ERROR_FILE_EXISTS);
}

bool FileSave::Write(std::string_view bytes) {
    if (FFailed || bytes.empty()) {
        return !FFailed;
    }
    switch (FMode) {
    case Mode::Direct:
        return WriteDirect(FTarget, bytes);
    case Mode::Replace:
        return WriteDirect(FTemporary, bytes);
    case Mode::InPlace:
        return WriteInPlace(bytes);
    case Mode::None:
        break;
    }
    return Fail(ERROR_INVALID_HANDLE);
}

bool FileSave::Write(std::span<const std::string_view> parts) {
    for (const std::string_view part : parts) {
        if (!Write(part)) {
            return false;
        }
    }
    return !FFailed;
}

bool FileSave::WriteDirect(int fd, std::string_view bytes) {
    const DWORD error = WriteAll(HandleOf(fd), bytes);
    return error == 0 || Fail(error);
}

bool FileSave::WriteInPlace(std::string_view bytes) {
    FPending.append(bytes);
    return true;
}

bool FileSave::CommitReplace() {
    const HANDLE temporary = HandleOf(FTemporary);
    if (::FlushFileBuffers(temporary) == 0) {
        return Fail(::GetLastError());
    }
    Close(FTemporary);
    const std::wstring path = Wide(FPath);
    const std::wstring name = QString::fromStdString(FTempName).toStdWString();
    bool placed = false;
    if (!FCreated) {
        placed = ::ReplaceFileW(path.c_str(), name.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                nullptr, nullptr) != 0;
    }
    // A new file, or one that went meanwhile (ERROR_FILE_NOT_FOUND from ReplaceFileW).
    if (!placed && (FCreated || ::GetLastError() == ERROR_FILE_NOT_FOUND)) {
        placed = ::MoveFileExW(name.c_str(), path.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (!placed) {
        const DWORD error = ::GetLastError();
        RemoveTemporary();
        return Fail(error);
    }
    DropLeftover(name);
    FTempName.clear();
    return true;
}

bool FileSave::CommitInPlace() {
    const HANDLE target = HandleOf(FTarget);
    LARGE_INTEGER size{};
    size.QuadPart = static_cast<LONGLONG>(FPending.size());
    LARGE_INTEGER start{};
    LARGE_INTEGER old{};
    // The room first: a full disk fails here, before the old content is touched.
    if (::GetFileSizeEx(target, &old) == 0) {
        return Fail(::GetLastError());
    }
    if (size.QuadPart > old.QuadPart &&
        (::SetFilePointerEx(target, size, nullptr, FILE_BEGIN) == 0 ||
         ::SetEndOfFile(target) == 0)) {
        const DWORD error = ::GetLastError();
        ::SetFilePointerEx(target, old, nullptr, FILE_BEGIN);
        ::SetEndOfFile(target);
        return Fail(error);
    }
    if (::SetFilePointerEx(target, start, nullptr, FILE_BEGIN) == 0) {
        return Fail(::GetLastError());
    }
    if (const DWORD error = WriteAll(target, FPending); error != 0) {
        return Fail(error);
    }
    if (::SetEndOfFile(target) == 0 || ::FlushFileBuffers(target) == 0) {
        return Fail(::GetLastError());
    }
    FPending.clear();
    return true;
}

bool FileSave::Commit() {
    if (FFailed) {
        Cancel();
        return false;
    }
    bool ok = true;
    switch (FMode) {
    case Mode::Replace:
        ok = CommitReplace();
        break;
    case Mode::InPlace:
        ok = CommitInPlace();
        break;
    case Mode::Direct:
    case Mode::None:
        break;
    }
    Close(FTarget);
    FMode = Mode::None;
    if (!ok) {
        Cancel();
    }
    return ok;
}

void FileSave::RemoveTemporary() {
    Close(FTemporary);
    if (!FTempName.empty()) {
        const std::wstring name = QString::fromStdString(FTempName).toStdWString();
        ::DeleteFileW(name.c_str());
        DropLeftover(name);
        FTempName.clear();
    }
}

void FileSave::Cancel() {
    RemoveTemporary();
    Close(FTarget);
    FPending.clear();
    FMode = Mode::None;
}

// Windows has no file size limit that ends a program.
void FailWritesOverTheSizeLimit() {}

void RemoveSaveLeftovers() {
    // No lock: the program is ending, and may be out of memory.
    for (const std::wstring& name : GLeftovers) {
        ::DeleteFileW(name.c_str());
    }
}

QString SystemErrorText(int error) {
    const DWORD windows = WindowsErrorOf(error);
    if (windows != 0) {
        return WindowsErrorText(windows);
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

int WriteParts(int fd, std::span<const std::string_view> parts) {
    const HANDLE handle = HandleOf(fd);
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode) != 0) {
        std::string text;
        for (const std::string_view part : parts) {
            text.append(part);
        }
        const QString wide = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        DWORD written = 0;
        return ::WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(wide.utf16()),
                               static_cast<DWORD>(wide.size()), &written, nullptr) != 0
                   ? 0
                   : EIO;
    }
    for (const std::string_view part : parts) {
        if (const DWORD error = WriteAll(handle, part); error != 0) {
            return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ? EPIPE : EIO;
        }
    }
    return 0;
}

// Windows has no names of the program's own descriptors.
int DescriptorOfName(std::string_view) {
    return -1;
}

} // namespace vorselin::platform
