// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/OutputStream.h"

#include "platform/FileSave.h"
#include "platform/LocaleText.h"

#include <cerrno>
#include <system_error>

namespace vorselin::cli {

// Sends output to a FileSave or a stdio stream, and moves the writing to a second thread once a
// first block is handed over. The producer fills the block that Current gives and passes it on
// with HandOver; Loop takes blocks in order, writes them through Put and returns them for reuse.
// FMutex guards the queues, the count and the stop flag, not the writing itself. After a failure
// later writes are skipped.
void Output::Write(std::string_view bytes) {
    if (bytes.empty() || Failed()) {
        return;
    }
    if (FSave != nullptr) {
        FSave->Write(bytes);
    } else if (!platform::WriteToConsole(FFile, bytes) &&
               std::fwrite(bytes.data(), 1, bytes.size(), FFile) != bytes.size()) {
        // Failed() tests for nonzero, so a failure that left errno at 0 is stored as EIO.
        FErrno = errno != 0 ? errno : EIO;
    }
}

void Output::Write(std::span<const std::string_view> parts) {
    if (Failed()) {
        return;
    }
    if (FSave != nullptr) {
        FSave->Write(parts);
        return;
    }
    // What stdio holds goes first; the parts then go past its buffer.
    Flush();
    if (Failed()) {
        return;
    }
    // FErrno is 0 here, as Failed() was checked just above, so this result cannot hide an earlier
    // error.
    FErrno = platform::WriteParts(::fileno(FFile), parts);
}

void Output::Flush() {
    if (FFile != nullptr && !Failed() && std::fflush(FFile) != 0) {
        FErrno = errno != 0 ? errno : EIO;
    }
}

bool Output::Failed() const {
    return FSave != nullptr ? FSave->Failed() : FErrno != 0;
}

BlockWriter::BlockWriter(Output& out, size_t blocks, size_t blockCapacity, Transform transform)
    : FOut(out), FTransform(std::move(transform)), FBlocks(blocks), FCapacity(blockCapacity) {
    for (std::string& block : FBlocks) {
        FFree.push_back(&block);
    }
}

BlockWriter::~BlockWriter() {
    if (!FThread.joinable()) {
        Drain();
        return;
    }
    HandOver();
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        // Set after HandOver: Loop leaves only when FFull is empty, so queued blocks are still
        // written before join returns.
        FStop = true;
    }
    FWake.notify_one();
    FThread.join();
}

std::string& BlockWriter::Current() {
    if (FCurrent == nullptr) {
        std::unique_lock<std::mutex> lock(FMutex);
        // With each block queued or being written the producer waits here, which bounds the memory
        // used.
        FDone.wait(lock, [this] { return !FFree.empty(); });
        FCurrent = FFree.front();
        FFree.pop_front();
        FCurrent->clear();
        // Memory for a block once it is used: a run of one report needs one.
        FCurrent->reserve(FCapacity);
    }
    return *FCurrent;
}

void BlockWriter::HandOver() {
    if (FCurrent == nullptr) {
        return;
    }
    std::string* const block = FCurrent;
    FCurrent = nullptr;
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        if (block->empty()) {
            FFree.push_front(block);
            return;
        }
        FFull.push_back(block);
        ++FWriting;
    }
    // The thread starts with the second block: a short run writes on its own.
    if (!FThread.joinable() && !FNoThread) {
        try {
            FThread = std::thread([this] { Loop(); });
        } catch (const std::system_error&) {
            FNoThread = true; // no thread to be had (ulimit -u): written here, one at a time
        }
    }
    if (FNoThread) {
        Put(*block);
        const std::lock_guard<std::mutex> lock(FMutex);
        // No thread takes from FFull here, so the block pushed above is its only entry.
        FFull.pop_back();
        FFree.push_back(block);
        --FWriting;
        return;
    }
    FWake.notify_one();
}

void BlockWriter::Drain() {
    if (!FThread.joinable()) {
        if (FCurrent != nullptr) {
            Put(*FCurrent);
            FCurrent->clear();
        }
        return;
    }
    HandOver();
    std::unique_lock<std::mutex> lock(FMutex);
    // An empty FFull would not do as the test: Loop pops a block before writing it, while FWriting
    // drops only after Put returns.
    FDone.wait(lock, [this] { return FWriting == 0; });
}

void BlockWriter::Put(const std::string& block) {
    if (FFailed.load(std::memory_order_relaxed) || block.empty()) {
        return;
    }
    if (FTransform) {
        FBytes.clear();
        FTransform(block, FBytes);
        FOut.Write(FBytes);
    } else {
        FOut.Write(block);
    }
    if (FOut.Failed()) {
        FFailed.store(true, std::memory_order_relaxed);
    }
}

void BlockWriter::Loop() {
    std::unique_lock<std::mutex> lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return !FFull.empty() || FStop; });
        if (FFull.empty()) {
            return;
        }
        std::string* const block = FFull.front();
        FFull.pop_front();
        // Unlocked during the write, so that the producer can go on taking and queueing blocks.
        lock.unlock();
        Put(*block);
        lock.lock();
        FFree.push_back(block);
        --FWriting;
        FDone.notify_all();
    }
}

} // namespace vorselin::cli
