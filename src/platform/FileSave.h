// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QString>

#include <memory>
#include <string_view>

class QFile;
class QFileDevice;
class QSaveFile;

namespace vorselin::platform {

// The write of a saved file, for the window's save and the command line's -o.
// A regular file (or a new one) is written into a temporary file beside it that replaces it
// only when complete, so a failure leaves the old file as it was. An existing FIFO or device
// (a terminal, /dev/null, /dev/stdout onto a pipe) is written into directly: replacing it is
// never what naming it means. Unbuffered, so a full disk fails the write that meets it rather
// than passing for success at the end.
class FileSave {
  public:
    // Opening a FIFO waits for its reader (as a shell's redirection does), or with NoWait
    // fails at once when there is none, for a program that must not freeze.
    enum class Fifo { Wait, NoWait };

    explicit FileSave(const QString& path);
    ~FileSave(); // an uncommitted save is cancelled
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    bool Open(Fifo fifo = Fifo::Wait);
    // False from the first failure on; nothing more is written then.
    bool Write(std::string_view bytes);
    // Puts the file in place: false when any write or the replacement failed.
    bool Commit();
    // Leaves the old file as it was (a direct target keeps what it was given).
    void Cancel();

    bool Failed() const { return FFailed; }
    // The system's reason for the first failure, in the user's language where it has one.
    const QString& Error() const { return FError; }

  private:
    QFileDevice* Device() const;
    void Fail(const QString& reason);

    QString FPath;
    std::unique_ptr<QSaveFile> FSave;
    std::unique_ptr<QFile> FDirect;
    QString FError;
    bool FFailed = false;
};

// The whole of bytes into the file at path as FileSave does, without waiting for a FIFO's
// reader. On failure returns false and the system's reason in error.
bool SaveBytes(const QString& path, std::string_view bytes, QString& error);

// strerror's text for an error number, valid UTF-8 whatever the locale's encoding.
QString SystemErrorText(int error);

} // namespace vorselin::platform
