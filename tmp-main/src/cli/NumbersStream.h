// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// --numbers on every core: the input is cut into chunks of whole lines, each chunk's CSV is
// made on one of several threads, and a writing thread puts the chunks out in input order.

#include "cli/OutputStream.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

namespace vorselin::cli {

// The CPUs this process may run on: its affinity mask (taskset, cpuset cgroups), or fewer
// where a cgroup v2 quota (cpu.max) gives fewer.
unsigned UsableCpuCount();
// One thread makes about 20 million lines a second and the file takes about 60 million, so six
// make twice what the writing thread writes. More make nothing faster and slow that thread down
// (on a shared machine, runs with eight took up to twice as long now and then; with six, not).
inline constexpr unsigned MostDefaultJobs = 6;
// The threads that make CSV by default: one a usable CPU but one, which the writing thread
// needs, at least one and at most MostDefaultJobs.
unsigned DefaultJobs();

class NumbersStream {
  public:
    // Called on the writing thread in input order: a text that is no date and its line
    // (0 for an argument), a line skipped as too long.
    struct Messages {
        std::function<void(std::string_view text, uint64_t line)> Rejected;
        std::function<void(uint64_t line)> TooLong;
    };

    // classical: the CSV of the classical numbers instead.
    NumbersStream(Output& out, unsigned jobs, bool classical, Messages messages);
    NumbersStream(const NumbersStream&) = delete;
    NumbersStream& operator=(const NumbersStream&) = delete;
    ~NumbersStream();

    // The largest chunk of input to hand to Lines at once.
    static constexpr size_t ChunkSize = size_t{1} << 16;

    // A date given as an argument: one text, whatever characters it holds. Arguments in a row
    // are gathered into one chunk.
    void Argument(std::string_view text);
    // Whole lines of standard input (copied); their numbers follow those before.
    void Lines(std::string_view lines);
    // A line of standard input skipped as too long.
    void TooLong();
    // Standard input starts again (line numbers from 1).
    void StartInput();
    // Waits until everything handed over is written; the output may then be flushed.
    void Drain();

    bool Failed() const { return FFailed.load(std::memory_order_relaxed); }
    uint64_t Accepted() const { return FAccepted; }
    bool Rejected() const { return FRejected; }

  private:
    struct Chunk;

    Chunk& Next();
    void Submit(Chunk& chunk);
    void SubmitArguments();
    void Start();
    void Work();
    void Write();
    void Put(std::span<Chunk* const> chunks); // their messages and CSV, in input order

    Output& FOut;
    bool FClassical;
    Messages FMessages;
    std::vector<std::unique_ptr<Chunk>> FChunks; // a ring, used in input order
    uint64_t FSubmitted = 0;                     // chunks handed over
    uint64_t FNextToWork = 0;
    uint64_t FWritten = 0;
    Chunk* FArguments = nullptr; // arguments gathered into one chunk
    bool FRestart = true;        // the next chunk of lines starts standard input
    bool FStop = false;
    bool FStarted = false; // the threads run from the first chunk handed over
    size_t FWorkerCount = 0;
    uint64_t FBase = 0; // the line numbers of standard input before the chunk written
    std::atomic<bool> FFailed = false;
    uint64_t FAccepted = 0; // on the writing thread until Drain
    bool FRejected = false;
    std::mutex FMutex;
    std::condition_variable FWorkReady;  // for the workers
    std::condition_variable FWriteReady; // for the writer
    std::condition_variable FChunkFree;  // for the reader
    std::vector<std::thread> FWorkers;   // none: chunks are made where they are handed over
    std::thread FWriter;
    std::vector<std::string_view> FParts; // on the writing thread: the CSV written at once
};

} // namespace vorselin::cli
