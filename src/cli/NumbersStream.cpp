// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/NumbersStream.h"

#include "cli/CpuQuota.h"
#include "cli/DateInput.h"
#include "cli/LineReader.h"
#include "platform/Processors.h"
#include "report/BirthNumbers.h"
#include "report/ClassicalNumbers.h"
#include "report/NumbersCsv.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace vorselin::cli {

namespace {

// Chunks in flight: each worker has one in hand and one waiting, the reader fills one and the
// writer writes one. At most this many, whatever the count of CPUs: each holds its input and
// its CSV (about six times the input), so memory stays under 30 MB.
constexpr size_t MostChunks = 64;

} // namespace

// The count is at least 1, so cpus - 1 can't wrap below zero: 1 CPU gives 0, raised to 1; 6 give
// 5; 32 give 31, cut to 8.
unsigned DefaultJobs() {
    const unsigned cpus = UsableCpuCount();
    return std::clamp(cpus - 1, 1u, MostDefaultJobs);
}

unsigned UsableCpuCount() {
    const unsigned cpus = platform::AffinityCpuCount();
    const unsigned quota = CgroupCpuLimit();
    return quota != 0 ? std::min(cpus, quota) : cpus;
}

struct NumbersStream::Chunk {
    enum class Kind { Argument, Lines, TooLong };
    enum class State { Free, Queued, Done };

    struct Rejection {
        uint64_t Line; // within the chunk, from 1
        size_t Offset;
        size_t Size;
        size_t CsvBefore; // the chunk's CSV of the lines before it
    };

    void Make(bool classical);

    Kind What = Kind::Lines;
    bool Restart = false; // the first chunk of standard input
    std::string Input;
    // The texts are joined without a separator: "ab" and "cde" give the ends 2 and 5.
    std::vector<size_t> ArgumentEnds; // Kind::Argument: where each text of Input ends
    State Now = State::Free;
    // Made from the input:
    std::unique_ptr<char[]> Csv;
    size_t CsvCapacity = 0;
    size_t CsvSize = 0;
    std::vector<Rejection> Rejections;
    uint64_t Lines = 0;
    uint64_t Accepted = 0;
};

void NumbersStream::Chunk::Make(bool classical) {
    CsvSize = 0;
    Rejections.clear();
    Lines = 0;
    Accepted = 0;
    if (What == Kind::TooLong) {
        Lines = 1;
        return;
    }
    // About 58 bytes of CSV for the 11 of a plain date; more room is made if it runs out.
    const size_t wanted = Input.size() * 6 + NumbersCsvLineCapacity;
    if (CsvCapacity < wanted) {
        Csv.reset(new char[wanted]);
        CsvCapacity = wanted;
    }
    char* p = Csv.get();
    char* limit = p + CsvCapacity - NumbersCsvLineCapacity;
    const auto onDate = [&](const BirthDate& date) {
        if (p > limit) [[unlikely]] {
            const size_t used = static_cast<size_t>(p - Csv.get());
            std::unique_ptr<char[]> larger(new char[2 * CsvCapacity]);
            std::memcpy(larger.get(), Csv.get(), used);
            Csv = std::move(larger);
            CsvCapacity *= 2;
            p = Csv.get() + used;
            limit = Csv.get() + CsvCapacity - NumbersCsvLineCapacity;
        }
        p = AppendCsvLineOf(p, date, classical);
        ++Accepted;
    };
    if (What == Kind::Argument) {
        size_t from = 0;
        for (const size_t end : ArgumentEnds) {
            const std::string_view text = std::string_view(Input).substr(from, end - from);
            ReadDate(text, onDate, [&] {
                Rejections.push_back({0, from, text.size(), static_cast<size_t>(p - Csv.get())});
            });
            from = end;
        }
    } else {
        uint64_t line = 0;
        Lines = ForEachLineOf(Input, [&](std::string_view text) {
            ++line;
            if (!text.empty()) {
                ReadDate(text, onDate, [&] {
                    const auto offset = static_cast<size_t>(text.data() - Input.data());
                    Rejections.push_back(
                        {line, offset, text.size(), static_cast<size_t>(p - Csv.get())});
                });
            }
        });
    }
    CsvSize = static_cast<size_t>(p - Csv.get());
}

// Sets up the ring but starts no thread. 4 jobs give 10 chunks and 4 workers; 100 jobs give 64
// chunks and 62 workers, which leaves two for the reader and the writer; 1 job gives 4 chunks and
// no worker.
NumbersStream::NumbersStream(Output& out, unsigned jobs, bool classical, Messages messages)
    : FOut(out), FClassical(classical), FMessages(std::move(messages)) {
    jobs = std::max(1u, jobs);
    const size_t chunks = std::min<size_t>(2 * size_t{jobs} + 2, MostChunks);
    for (size_t i = 0; i < chunks; ++i) {
        FChunks.push_back(std::make_unique<Chunk>());
    }
    // One job is made where it is handed over: no thread to wait for on a single CPU.
    FWorkerCount = jobs > 1 ? std::min<size_t>(jobs, chunks - 2) : 0;
}

void NumbersStream::Start() {
    FStarted = true;
    // Fewer threads where the system gives fewer (ulimit -u, little memory for their stacks),
    // down to none: chunks are then made and written where they are handed over.
    try {
        FWriter = std::thread([this] { Write(); });
    } catch (const std::system_error&) {
        return;
    }
    for (size_t i = 0; i < FWorkerCount; ++i) {
        try {
            FWorkers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

NumbersStream::~NumbersStream() {
    if (!FStarted) {
        Drain();
        return;
    }
    SubmitArguments();
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FStop = true;
    }
    FWorkReady.notify_all();
    FWriteReady.notify_all();
    for (std::thread& worker : FWorkers) {
        worker.join();
    }
    if (FWriter.joinable()) {
        FWriter.join();
    }
}

// Waits until the slot at FSubmitted is free, which holds the reader back when the writer falls
// behind. FSubmitted moves on only in Submit, so a second Next before that would return the same
// chunk. It is read here without the lock because only the submitting thread changes it.
NumbersStream::Chunk& NumbersStream::Next() {
    Chunk& chunk = *FChunks[FSubmitted % FChunks.size()];
    std::unique_lock<std::mutex> lock(FMutex);
    FChunkFree.wait(lock, [&] { return chunk.Now == Chunk::State::Free; });
    return chunk;
}

void NumbersStream::Submit(Chunk& chunk) {
    if (!FStarted) {
        Start();
    }
    if (!FWriter.joinable()) {
        chunk.Make(FClassical);
        Chunk* const one = &chunk;
        Put(std::span<Chunk* const>(&one, 1));
        const std::lock_guard<std::mutex> lock(FMutex);
        chunk.Now = Chunk::State::Free;
        ++FSubmitted;
        ++FNextToWork;
        ++FWritten;
        return;
    }
    if (FWorkers.empty()) {
        chunk.Make(FClassical);
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            chunk.Now = Chunk::State::Done;
            ++FSubmitted;
            ++FNextToWork;
        }
        FWriteReady.notify_one();
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        chunk.Now = Chunk::State::Queued;
        ++FSubmitted;
    }
    FWorkReady.notify_one();
}

// The chunk being filled stays Free and uncounted until SubmitArguments. The size is checked after
// adding, so a text is never split between chunks, though the chunk may exceed ChunkSize. FRestart
// is left for the next chunk of standard input.
void NumbersStream::Argument(std::string_view text) {
    if (FArguments == nullptr) {
        FArguments = &Next();
        FArguments->What = Chunk::Kind::Argument;
        FArguments->Restart = false;
        FArguments->Input.clear();
        FArguments->ArgumentEnds.clear();
    }
    FArguments->Input += text;
    FArguments->ArgumentEnds.push_back(FArguments->Input.size());
    if (FArguments->Input.size() >= ChunkSize) {
        SubmitArguments();
    }
}

void NumbersStream::SubmitArguments() {
    if (FArguments != nullptr) {
        Chunk& chunk = *FArguments;
        FArguments = nullptr;
        Submit(chunk);
    }
}

void NumbersStream::Lines(std::string_view lines) {
    // Gathered arguments go first: this keeps the input order, and they occupy the very slot that
    // Next would return.
    SubmitArguments();
    Chunk& chunk = Next();
    chunk.What = Chunk::Kind::Lines;
    chunk.Restart = FRestart;
    FRestart = false;
    chunk.Input.assign(lines);
    Submit(chunk);
}

void NumbersStream::TooLong() {
    SubmitArguments();
    Chunk& chunk = Next();
    chunk.What = Chunk::Kind::TooLong;
    chunk.Restart = FRestart;
    FRestart = false;
    chunk.Input.clear();
    Submit(chunk);
}

void NumbersStream::StartInput() {
    // Only a mark for the next chunk: FBase belongs to the writing side, which may still be
    // numbering earlier chunks.
    FRestart = true;
}

void NumbersStream::Drain() {
    if (!FStarted) {
        // Only arguments so far (a few dates): made and written here, no thread started.
        if (FArguments != nullptr) {
            Chunk& chunk = *FArguments;
            FArguments = nullptr;
            chunk.Make(FClassical);
            Chunk* const one = &chunk;
            Put(std::span<Chunk* const>(&one, 1));
            chunk.Now = Chunk::State::Free;
        }
        return;
    }
    SubmitArguments();
    std::unique_lock<std::mutex> lock(FMutex);
    FChunkFree.wait(lock, [this] { return FWritten == FSubmitted; });
}

void NumbersStream::Work() {
    std::unique_lock<std::mutex> lock(FMutex);
    for (;;) {
        FWorkReady.wait(lock, [this] { return FNextToWork < FSubmitted || FStop; });
        // Nothing queued after the wait means FStop is set; until then remaining chunks are still
        // taken.
        if (FNextToWork == FSubmitted) {
            return;
        }
        // Advancing the counter under the lock gives each chunk to one worker. Workers may finish
        // out of order; the writer's condition looks only at its own next chunk.
        Chunk& chunk = *FChunks[FNextToWork++ % FChunks.size()];
        lock.unlock();
        chunk.Make(FClassical);
        lock.lock();
        chunk.Now = Chunk::State::Done;
        FWriteReady.notify_one();
    }
}

void NumbersStream::Put(std::span<Chunk* const> chunks) {
    // The CSV of chunks in a row goes out in one call; a message ends the call, so that it
    // comes after the lines before it, as it would from one thread.
    std::vector<std::string_view>& parts = FParts;
    const auto flush = [&] {
        if (!parts.empty()) {
            FOut.Write(std::span<const std::string_view>(parts));
            parts.clear();
            if (FOut.Failed()) {
                FFailed.store(true, std::memory_order_relaxed);
            }
        }
    };
    const auto csv = [&](const Chunk& chunk, size_t from, size_t to) {
        if (to > from) {
            parts.emplace_back(chunk.Csv.get() + from, to - from);
        }
    };
    for (const Chunk* chunk : chunks) {
        if (chunk->Restart) {
            FBase = 0;
        }
        if (!Failed()) {
            size_t written = 0;
            for (const Chunk::Rejection& r : chunk->Rejections) {
                csv(*chunk, written, r.CsvBefore);
                written = r.CsvBefore;
                flush();
                if (Failed()) {
                    break;
                }
                FMessages.Rejected(std::string_view(chunk->Input).substr(r.Offset, r.Size),
                                   chunk->What == Chunk::Kind::Argument ? 0 : FBase + r.Line);
                FRejected = true;
            }
            if (chunk->What == Chunk::Kind::TooLong) {
                flush();
                FMessages.TooLong(FBase + 1);
                FRejected = true;
            }
            csv(*chunk, written, chunk->CsvSize);
            FAccepted += chunk->Accepted;
        }
        FBase += chunk->Lines;
    }
    flush();
}

void NumbersStream::Write() {
    std::vector<Chunk*> ready;
    std::unique_lock<std::mutex> lock(FMutex);
    for (;;) {
        FWriteReady.wait(lock, [&] {
            const Chunk& chunk = *FChunks[FWritten % FChunks.size()];
            return (FWritten < FSubmitted && chunk.Now == Chunk::State::Done) ||
                   (FStop && FWritten == FSubmitted);
        });
        if (FWritten == FSubmitted) {
            return;
        }
        // Every chunk done in a row: while the file is slower than the workers they pile up,
        // and fewer, larger writes cost less.
        ready.clear();
        for (uint64_t i = FWritten; i < FSubmitted; ++i) {
            Chunk* chunk = FChunks[i % FChunks.size()].get();
            if (chunk->Now != Chunk::State::Done) {
                break;
            }
            ready.push_back(chunk);
        }
        lock.unlock();
        Put(ready);
        lock.lock();
        for (Chunk* chunk : ready) {
            chunk->Now = Chunk::State::Free;
        }
        FWritten += ready.size();
        FChunkFree.notify_all();
    }
}

} // namespace vorselin::cli
