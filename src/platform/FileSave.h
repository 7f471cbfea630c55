// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QString>

#include <sys/types.h>

#include <atomic>
#include <span>
#include <string>
#include <string_view>

namespace vorselin::platform {

// The write of a saved file, for the window's save and the command line's -o. A save never
// harms a file that is not the one named:
// - The name is opened as given (the kernel follows its links and applies its own refusals:
//   protected symlinks, loops, permissions), never resolved by the program and renamed over.
// - /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N mean a descriptor the program
//   already has: written at that descriptor's position, never reopened or truncated.
// - An existing FIFO or device is written into directly: replacing it is never what naming it
//   means.
// - A regular file is written into a temporary file beside it that takes its owner, group,
//   mode, ACL and extended attributes and replaces it only when complete, so a failure leaves
//   the old file as it was. Where that cannot keep what the file is (a hard link, another
//   owner, attributes that cannot be copied, a folder one may not write to), the new content
//   is gathered first (a long one in an unnamed file of TMPDIR) and written in place once the
//   room for it is reserved, under an exclusive lock (two saves follow one another; a lock
//   that another program keeps fails the save after a few seconds) and with SIGINT, SIGTERM,
//   SIGHUP and SIGQUIT held; the old content is copied first (beside the file, else into the
//   user's own cache folder), put back on a failure and removed once the new one is whole.
// - Everything is done in the folder that the name led to when it was opened, never in one
//   that a name leads to later.
// Writes are unbuffered, so a full disk fails the write that meets it, and every failure is
// the system's reason.
class FileSave {
  public:
    // Opening a FIFO waits for its reader (as a shell's redirection does), or with NoWait
    // fails at once when there is none, for a program that must not freeze.
    enum class Fifo { Wait, NoWait };

    // path is the file name's bytes, as the system has them (not necessarily UTF-8).
    explicit FileSave(std::string_view path);
    explicit FileSave(const QString& path);
    ~FileSave(); // an uncommitted save is cancelled
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    // Standard descriptors (bit 0, 1, 2) that were closed when the program started and have
    // /dev/null in their place: /dev/stdout then names nothing that can be written.
    void SetClosedAtStart(unsigned descriptors) { FClosedAtStart = descriptors; }
    // Set from another thread, it ends a wait for the file's lock and cancels the save.
    void SetCancelFlag(const std::atomic<bool>* cancel) { FCancel = cancel; }

    bool Open(Fifo fifo = Fifo::Wait);
    // False from the first failure on; nothing more is written then.
    bool Write(std::string_view bytes);
    // The parts one after another, in as few system calls as they take.
    bool Write(std::span<const std::string_view> parts);
    // Puts the file in place: false when any write or the replacement failed.
    bool Commit();
    // Leaves the old file as it was (a direct target keeps what it was given).
    void Cancel();

    bool Failed() const { return FFailed; }
    // The system's reason for the first failure, in the user's language.
    const QString& Error() const { return FError; }
    // What a save that went well has to tell all the same (a copy of the file's old content
    // that an earlier, killed save left), or empty.
    const QString& Notice() const { return FNotice; }

  private:
    enum class Mode { None, Direct, Replace, InPlace };

    bool OpenNew();
    bool OpenRegular(int fd, bool created);
    int CreateTemporary(mode_t mode); // 0, or the reason it cannot be made
    void RemoveTemporary();
    bool CopyProperties(int from, int to); // false: the file cannot be what it was
    bool WriteDirect(int fd, std::string_view bytes);
    bool WriteDirect(int fd, std::span<const std::string_view> parts);
    bool WriteInPlace(std::string_view bytes);
    bool CommitReplace();
    bool CommitInPlace();
    bool KeepOldContent(off_t size);
    int MakeCopy(int folder, const std::string& stem, int reader, off_t size, std::string& name);
    void DropCopy();
    int WriteContent(off_t size);
    bool Fail(int error, const QString& context = {});
    bool FailWith(const QString& text);
    bool FindFolder(int fd); // the folder and name where the file open as fd is
    void NoteEarlierCopies(int folder, const std::string& folderPath, const std::string& prefix);

    std::string FPath;
    unsigned FClosedAtStart = 0;
    Mode FMode = Mode::None;
    int FTarget = -1;         // the file as opened (direct and in place: also where bytes go)
    int FTemporary = -1;      // the replacement being written
    int FFolder = -1;         // the file's folder (O_PATH), where it is known
    std::string FFolderPath;  // its name
    bool FAppendOnly = false; // entries made in it cannot be removed or renamed
    std::string FName;        // the file's name in FFolder
    std::string FTempName;    // the temporary file's name in FFolder, where it has one
    int FLeftover = -1;       // FTempName's entry among what an ending signal removes
    bool FCreated = false;    // the target was created by this save (through a dangling link)
    bool FPipeQuiet = false;  // a descriptor of the program's: a closed reader ends it quietly
    std::string FPending;     // in place: the content, written at commit
    int FSpool = -1;          // in place: where a long content is gathered instead
    int FCopy = -1;           // in place: the old content, while the new one is written
    int FCopyFolder = -1;     // its folder
    bool FOwnCopyFolder = false;
    std::string FCopyName; // its name there
    std::string FCopyPath; // and its whole path, for a message
    const std::atomic<bool>* FCancel = nullptr;
    QString FError;
    QString FNotice;
    bool FFailed = false;
};

// The whole of bytes into the file at path as FileSave does, without waiting for a FIFO's
// reader. On failure returns false and the system's reason in error.
bool SaveBytes(const QString& path, std::string_view bytes, QString& error);

// From now on a write beyond the file size limit (ulimit -f) fails with EFBIG, and is reported
// as any failed write is, instead of ending the program without a word. For main().
void FailWritesOverTheSizeLimit();

// Removes the named part-files of saves under way, for a program that must end at once (out
// of memory): a save that is not finished leaves nothing behind.
void RemoveSaveLeftovers();

// strerror's text for an error number in the user's language, as UTF-8 whatever the
// locale's character set.
QString SystemErrorText(int error);

// The parts one after another into fd, in as few writev calls as they take (a file costs
// less per call than per byte): 0, or the system's error number.
int WriteParts(int fd, std::span<const std::string_view> parts);

// The standard descriptor a name stands for (/dev/stdout, /dev/fd/1, /proc/self/fd/1, a link
// to one of them), or -1.
int DescriptorOfName(std::string_view path);

} // namespace vorselin::platform
