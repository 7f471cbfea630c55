// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// Whole processes: the start-up of the desktop program up to its birth-date dialog against
// a minimal Qt Widgets program showing one dialog, and vorselin-report --numbers over every
// accepted date against reading the same file. Each run is one child; its wall time and its
// peak resident memory (wait4) are taken, and the median of the runs is reported.
#include "BenchTable.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Counts 31 days for every month, as the loops of DatesFile do, so 31.02 is among them: 8110 years
// * 12 * 31. The two must change together, because the rates divide this number by the time of a
// run over that file.
constexpr long AcceptedDates = (9999 - 1890 + 1) * 12 * 31; // 3,016,920

// One child's result. An empty Error means the run succeeded; Measure drops the figures of a run
// whose Error is set.
struct ChildRun {
    double Seconds = 0;
    long PeakKb = 0;
    std::string Error;
};

// Runs argv with stdin/stdout redirected (-1: inherited / /dev/null). With untilSignal the
// time stops at the byte the child writes to VORSELIN_PROBE_FD, otherwise at its exit.
ChildRun RunChild(const std::vector<std::string>& argv, const char* input, bool untilSignal) {
    // The clock starts before fork, so process creation and exec count in the time. Every path
    // past a successful fork goes on to wait4, which reaps the child and brings its memory figure.
    ChildRun run;
    int fds[2] = {-1, -1};
    if (untilSignal && ::pipe(fds) != 0) {
        run.Error = "pipe";
        return run;
    }
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Without an input the child keeps the parent's stdin. Failures here leave by _exit, which
        // does not flush the stdio buffers copied from the parent by fork.
        if (input) {
            const int in = ::open(input, O_RDONLY);
            if (in < 0 || ::dup2(in, 0) < 0)
                ::_exit(126);
        }
        const int out = ::open("/dev/null", O_WRONLY);
        if (out < 0 || ::dup2(out, 1) < 0)
            ::_exit(126);
        if (untilSignal) {
            ::close(fds[0]);
            ::setenv("VORSELIN_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // execv wants a null-terminated array of mutable pointers. They point into argv's strings,
        // which stay alive until exec replaces the process. execv searches no PATH, so argv[0] has
        // to be a path.
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    if (pid < 0) {
        run.Error = "fork";
        return run;
    }
    // The parent drops its own write end first. If the child then dies without a signal, the pipe
    // has no writer left: poll returns at once, read gives 0, and the run fails without waiting
    // out the 60 seconds.
    if (untilSignal) {
        ::close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        char byte = 0;
        if (::poll(&p, 1, 60000) != 1 || ::read(fds[0], &byte, 1) != 1) {
            run.Error = "the dialog was never shown";
            ::kill(pid, SIGKILL);
        }
        // Taken before wait4, so the child's exit is not part of the start-up time.
        run.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ::close(fds[0]);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) {
        run.Error = "wait4";
        return run;
    }
    if (!untilSignal) {
        run.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    // An earlier error is kept, so a killed child still reports that its dialog was missing. The
    // number in the message is the raw wait status: a failed execv, exit code 127, shows as 32512
    // (127 * 256).
    if (run.Error.empty() && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        run.Error = argv[0] + " failed with status " + std::to_string(status);
    }
    run.PeakKb = usage.ru_maxrss;
    return run;
}

// Runs one child per iteration and hands its time to the library by SetIterationTime, which the
// UseManualTime of the registration relies on. With items at 0 no "items" counter is set.
void Measure(benchmark::State& state, const std::vector<std::string>& argv, const char* input,
             bool untilSignal, double items) {
    long peak = 0;
    for (auto _ : state) {
        const ChildRun run = RunChild(argv, input, untilSignal);
        if (!run.Error.empty()) {
            state.SkipWithError(run.Error.c_str());
            return;
        }
        state.SetIterationTime(run.Seconds);
        peak = std::max(peak, run.PeakKb);
    }
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB.
    state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024.0;
    if (items > 0) {
        state.counters["items"] = items;
    }
}

// Every accepted date, one a line, as DD.MM.YYYY; made once and kept beside the binaries.
std::string DatesFile(const std::string& dir, long everyNth) {
    const std::string path = dir + "/dates-" + std::to_string(everyNth) + ".txt";
    // Any non-empty file at this path is reused without a look at its contents; after a change to
    // the loops below the old files have to be deleted.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_size > 0) {
        return path;
    }
    // Written under a temporary name and renamed only after a successful fclose, so an interrupted
    // run leaves no half-written file that the check above would accept.
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "w");
    if (!f) {
        std::perror(temp.c_str());
        std::exit(1);
    }
    long n = 0;
    for (int year = 1890; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                // n counts across months and years. With everyNth 10 the lines begin 01.01.1890,
                // 11.01.1890, 21.01.1890, 31.01.1890, 10.02.1890.
                if (n++ % everyNth == 0)
                    std::fprintf(f, "%02d.%02d.%04d\n", day, month, year);
            }
        }
    }
    if (std::fclose(f) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    return path;
}

// The environment variable takes precedence over the directory compiled in.
std::string Directory() {
    const char* d = std::getenv("VORSELIN_BENCH_DATA");
    return d ? d : VORSELIN_BENCH_DIR;
}

} // namespace

int main(int argc, char** argv) {
    const int startRuns =
        std::getenv("VORSELIN_STARTUP_RUNS") ? std::atoi(std::getenv("VORSELIN_STARTUP_RUNS")) : 15;
    const int batchRuns = 5;
    // Both files are made before any benchmark runs, so writing them is never timed. They are
    // static so that the captureless lambdas below can name them.
    static const std::string all = DatesFile(Directory(), 1);
    static const std::string tenth = DatesFile(Directory(), 10);

    // One iteration per repetition makes each repetition a single child process, and the
    // aggregates are then taken over whole runs.
    const auto add = [](const char* name, auto fn, int runs) {
        benchmark::RegisterBenchmark(name, fn)
            ->Iterations(1)
            ->Repetitions(runs)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    add(
        "StartupProgram",
        [](benchmark::State& s) { Measure(s, {VORSELIN_STARTUP_PROBE}, nullptr, true, 0); },
        startRuns);
    add(
        "StartupFloor",
        [](benchmark::State& s) { Measure(s, {VORSELIN_STARTUP_FLOOR}, nullptr, true, 0); },
        startRuns);
    add(
        "BatchNumbers",
        [](benchmark::State& s) {
            Measure(s, {VORSELIN_REPORT_EXE, "--numbers", "-"}, all.c_str(), false, AcceptedDates);
        },
        batchRuns);
    add(
        "BatchNumbersTenth",
        [](benchmark::State& s) {
            // A tenth of the dates is exactly 301,692 lines.
            Measure(s, {VORSELIN_REPORT_EXE, "--numbers", "-"}, tenth.c_str(), false,
                    AcceptedDates / 10.0);
        },
        batchRuns);
    add(
        "BatchLineFloor",
        [](benchmark::State& s) {
            Measure(s, {VORSELIN_LINE_FLOOR}, all.c_str(), false, AcceptedDates);
        },
        batchRuns);
    add(
        "BatchCatFloor",
        [](benchmark::State& s) { Measure(s, {"/bin/cat"}, all.c_str(), false, AcceptedDates); },
        batchRuns);

    using benchtable::Counter;
    using benchtable::PerIteration;
    // Items per nanosecond times 1e3 is millions per second: 3,016,920 dates in 1.5e9 ns give
    // about 2.01. A missing counter or a zero time gives 0, which avoids the division.
    const auto rate = [](const benchtable::Figure& f) {
        const auto it = f.Counters.find("items");
        return it == f.Counters.end() || f.Nanoseconds <= 0 ? 0.0
                                                            : it->second / f.Nanoseconds * 1e3;
    };
    // Rows refer to benchmarks by the names registered above, so a rename has to be made in both
    // places. The checks take the value first and its ratio to the second benchmark next; the last
    // row compares two runs of the same program, where ten times the input may raise the peak by
    // 5% at most.
    const std::vector<benchtable::Row> rows = {
        {"5 start-up to the dialog shown (offscreen)", "StartupProgram", "StartupFloor", "ms",
         PerIteration(1e6), "<= 1.3x floor", [](double, double r) { return r <= 1.3; }},
        {"5 start-up peak memory", "StartupProgram", "StartupFloor", "MB", Counter("peak_rss_mb"),
         "<= 1.3x floor", [](double, double r) { return r <= 1.3; }},
        {"6 --numbers, all 3,016,920 dates (vs read loop)", "BatchNumbers", "BatchLineFloor",
         "M dates/s", rate, ">= 2 M dates/s", [](double v, double) { return v >= 2.0; }, true},
        {"6 --numbers (vs cat)", "BatchNumbers", "BatchCatFloor", "M dates/s", rate,
         ">= 2 M dates/s", [](double v, double) { return v >= 2.0; }, true},
        {"6 --numbers peak memory (vs read loop)",
         "BatchNumbers",
         "BatchLineFloor",
         "MB",
         Counter("peak_rss_mb"),
         "constant",
         {}},
        {"6 --numbers peak memory, all vs 1/10 input", "BatchNumbers", "BatchNumbersTenth", "MB",
         Counter("peak_rss_mb"), "constant (ratio <= 1.05)",
         [](double, double r) { return r <= 1.05; }},
    };
    return benchtable::Main(argc, argv, rows, 1); // repetitions set per benchmark above
}
