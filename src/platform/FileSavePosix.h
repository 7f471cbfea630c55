// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// What the POSIX form of FileSave shares between its files: the steps on files and folders,
// the signals held while a file is overwritten, and the limits of the machine.

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <string>
#include <string_view>

namespace vorselin::platform::posix {

// --- Files and folders (FileSaveFilesPosix.cpp) ---

void CloseQuietly(int& fd);
int OpenRetrying(const char* path, int flags, mode_t mode = 0);
int OpenAtRetrying(int folder, const char* name, int flags, mode_t mode = 0);
// The folder part of path ("." for a bare name) and the name in it.
void SplitPath(const std::string& path, std::string& folder, std::string& name);
bool SameFile(const struct stat& a, const struct stat& b);
// Whether name in folder is, without following a link, the file open as fd.
bool NamedThere(int folder, const std::string& name, int fd);
// A hidden name beside name: the name's start, a random part and tail.
std::string HiddenName(const std::string& name, std::string_view tail);
// The part of HiddenName before its random part, and that part's length.
std::string HiddenPrefix(const std::string& name, std::string_view tail);
constexpr size_t RandomLength = 8;
// Whether files in the folder can be made but not removed or renamed (chattr +a).
bool AppendOnly(int folder);
// Makes the folder's entries durable: 0 or the error number.
int SyncFolder(int folder);
// Copies size bytes from the start of from to the start of to: 0 or the error number.
int CopyContent(int from, int to, off_t size);
// Gives the file open as fd the name `name` in folder, where nothing has that name yet: 0 or
// the error number (EEXIST where something has it).
int LinkUnnamed(int fd, int folder, const std::string& name);
// Renames from to to in folder where nothing has the name to yet: 0 or the error number.
int RenameNoReplace(int folder, const std::string& from, const std::string& to);

// «folder/name», for a message.
QString FolderEntry(const std::string& folder, const std::string& name);

// The user's own cache folder for this program (with make, made where it is missing): an fd
// (O_PATH), or -1 with errno set or the reason in why. path is its name either way.
int CacheFolder(std::string& path, std::string& why, bool make);

// --- Signals that end a run (FileSaveSignalsPosix.cpp) ---

// While it lives, the ending signals wait; those that came end the program when it goes.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

// While it lives, a reader that has gone away gives EPIPE instead of ending the program.
class PipeSignalBlock {
  public:
    PipeSignalBlock();
    ~PipeSignalBlock();
    PipeSignalBlock(const PipeSignalBlock&) = delete;
    PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

  private:
    sigset_t FPipe{};
    sigset_t FOld{};
    bool FWasPending = false;
};

// A named part-file, removed should an ending signal come before it is forgotten: the slot,
// or -1.
int RegisterLeftover(int folder, const std::string& name);
void ForgetLeftover(int& slot);
void RemoveLeftovers();

// --- The machine's limits (FileSaveLimitsPosix.cpp) ---

// Reserves the room for size bytes in the file open as fd (st: its state): 0 or the error
// number.
int ReserveRoom(int fd, const struct stat& st, off_t size);
// Takes the exclusive lock of a save, waiting a while for another holder to let it go: 0, the
// error number, EWOULDBLOCK when it stays held, ECANCELED when cancel was set meanwhile.
int LockForSaving(int fd, const std::atomic<bool>* cancel);
// How long LockForSaving waits, in milliseconds, for the message.
constexpr int LockWaitMs = 3000;

} // namespace vorselin::platform::posix
