// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Where the command line's bytes go, and how they get there fast: large blocks, written on a
// thread of their own while the next ones are made.

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vorselin::platform {
class FileSave;
}

namespace vorselin::cli {

// Writes either to a stdio stream or into a saved file, remembering the first failure; after
// it nothing more is written.
class Output {
  public:
    explicit Output(std::FILE* file) : FFile(file) {}
    explicit Output(platform::FileSave* file) : FSave(file) {}

    void Write(std::string_view bytes);
    // The parts one after another: one system call for many, where a file costs less per
    // call than per byte.
    void Write(std::span<const std::string_view> parts);
    void Flush();
    bool Failed() const;
    int Errno() const { return FErrno; }

  private:
    std::FILE* FFile = nullptr;
    platform::FileSave* FSave = nullptr;
    int FErrno = 0;
};

// Blocks of bytes written to an Output in the order they are handed over, by a thread of its
// own, so that making the next block overlaps the write of the last: for a file the write
// costs about as much as making the bytes. A few blocks of a fixed capacity go round; memory
// stays theirs whatever the input. A run that fits one block writes it on its own thread.
class BlockWriter {
  public:
    // Turns a block into the bytes written, on the writing thread (an encoding, say).
    using Transform = std::function<void(std::string_view block, std::string& bytes)>;

    BlockWriter(Output& out, size_t blocks, size_t blockCapacity, Transform transform = {});
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;
    ~BlockWriter(); // what was handed over is written first

    // The block being filled, empty with its capacity reserved; waits for one to come back
    // from the writer when all are handed over.
    std::string& Current();
    // Hands the current block over (an empty one is dropped).
    void HandOver();
    // Hands the current block over and waits until everything is written; the output may
    // then be used by the caller (to flush it, say) until the next HandOver.
    void Drain();
    // True from the first failed write on: the caller stops making blocks.
    bool Failed() const { return FFailed.load(std::memory_order_relaxed); }

  private:
    void Loop();
    void Put(const std::string& block); // on whichever thread writes

    Output& FOut;
    Transform FTransform;
    std::vector<std::string> FBlocks;
    size_t FCapacity;
    std::string FBytes; // the transformed block, on the writing thread
    std::mutex FMutex;
    std::condition_variable FWake; // a block was handed over, or stop
    std::condition_variable FDone; // a block came back
    std::deque<std::string*> FFree;
    std::deque<std::string*> FFull;
    std::string* FCurrent = nullptr;
    size_t FWriting = 0; // handed over and not yet back
    bool FStop = false;
    std::atomic<bool> FFailed = false;
    std::thread FThread;    // from the first block handed over on
    bool FNoThread = false; // none could be made: blocks are written where handed over
};

} // namespace vorselin::cli
