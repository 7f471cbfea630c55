// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// Whole processes: the start-up of the desktop program up to its birth-date dialog against
// a minimal Qt Widgets program showing one dialog, offscreen and on a real X server (Xvfb);
// vorselin-report --numbers over every accepted date and --today D - over a hundred thousand
// of them, each into a file on disk, against cat writing the same bytes into the same file;
// one report against a QtCore program printing one locale date. Each run is one child; its
// wall time and its peak resident memory (wait4) are taken, and the median of the runs is
// reported.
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
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long AcceptedDates = (9999 - 1890 + 1) * 12 * 31; // 3,016,920

struct ChildRun {
    double Seconds = 0;       // to the exit, or with a signal to the dialog shown
    double WindowSeconds = 0; // with a signal: to the first window shown
    long PeakKb = 0;
    std::string Error;
};

struct ChildSetup {
    const char* Input = nullptr;  // standard input from this file
    const char* Output = nullptr; // standard output into this file (else /dev/null)
    bool UntilSignal = false;     // time to the bytes written to VORSELIN_PROBE_FD
    std::string Display;          // run on this X server rather than offscreen
    int Cpu = -1;                 // run on this CPU alone, as taskset -c does
};

ChildRun RunChild(const std::vector<std::string>& argv, const ChildSetup& setup) {
    ChildRun run;
    int fds[2] = {-1, -1};
    if (setup.UntilSignal && ::pipe(fds) != 0) {
        run.Error = "pipe";
        return run;
    }
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (setup.Input) {
            const int in = ::open(setup.Input, O_RDONLY);
            if (in < 0 || ::dup2(in, 0) < 0)
                ::_exit(126);
        }
        const int out = setup.Output ? ::open(setup.Output, O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                     : ::open("/dev/null", O_WRONLY);
        if (out < 0 || ::dup2(out, 1) < 0)
            ::_exit(126);
        if (setup.Cpu >= 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(setup.Cpu, &one);
            if (::sched_setaffinity(0, sizeof one, &one) != 0)
                ::_exit(126);
        }
        if (setup.UntilSignal) {
            ::close(fds[0]);
            ::setenv("VORSELIN_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
        }
        if (setup.Display.empty()) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        } else {
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::setenv("DISPLAY", setup.Display.c_str(), 1);
        }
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
    if (setup.UntilSignal) {
        ::close(fds[1]);
        // 'W' when the first window is shown, 'D' when the dialog is.
        for (char byte = 0; byte != 'D';) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 60000) != 1 || ::read(fds[0], &byte, 1) != 1) {
                run.Error = "the dialog was never shown";
                ::kill(pid, SIGKILL);
                break;
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            (byte == 'W' ? run.WindowSeconds : run.Seconds) = seconds;
        }
        ::close(fds[0]);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) {
        run.Error = "wait4";
        return run;
    }
    if (!setup.UntilSignal) {
        run.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (run.Error.empty() && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        run.Error = argv[0] + " failed with status " + std::to_string(status);
    }
    run.PeakKb = usage.ru_maxrss;
    return run;
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv, const ChildSetup& setup,
             double items) {
    long peak = 0;
    double window = 0;
    for (auto _ : state) {
        if (setup.Output) {
            ::unlink(setup.Output); // a fresh file each run, not the last one truncated
        }
        const ChildRun run = RunChild(argv, setup);
        if (!run.Error.empty()) {
            state.SkipWithError(run.Error.c_str());
            return;
        }
        state.SetIterationTime(run.Seconds);
        peak = std::max(peak, run.PeakKb);
        window = run.WindowSeconds;
    }
    state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024.0;
    if (setup.UntilSignal) {
        state.counters["window_ms"] = window * 1e3;
    }
    if (items > 0) {
        state.counters["items"] = items;
    }
}

// Every accepted date, one a line, as DD.MM.YYYY; made once and kept beside the binaries.
std::string DatesFile(const std::string& dir, long everyNth) {
    const std::string path = dir + "/dates-" + std::to_string(everyNth) + ".txt";
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_size > 0) {
        return path;
    }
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

std::string Directory() {
    const char* d = std::getenv("VORSELIN_BENCH_DATA");
    return d ? d : VORSELIN_BENCH_DIR;
}

// Where the batches write: a regular file on disk beside the binaries, as a user's batch
// writes; its floor, cat, writes the same bytes into the same file.
std::string OutputDirectory() {
    const char* d = std::getenv("VORSELIN_BENCH_OUTPUT");
    return d ? d : Directory();
}

// An X server of its own for the start-up on a real display: Xvfb picks a free display
// number and writes it to a pipe once it is ready. No display when Xvfb is not installed.
struct XServer {
    pid_t Pid = -1;
    std::string Display;
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        Pid = ::fork();
        if (Pid == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        for (char c = 0; c != '\n';) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 10000) != 1 || ::read(fds[0], &c, 1) != 1) {
                number.clear();
                break;
            }
            if (c >= '0' && c <= '9') {
                number += c;
            }
        }
        ::close(fds[0]);
        if (!number.empty()) {
            Display = ":" + number;
        }
    }
    ~XServer() {
        if (Pid > 0) {
            ::kill(Pid, SIGTERM);
            ::waitpid(Pid, nullptr, 0);
        }
    }
};

// The batch's own output, made once per run, for the floors to write the same bytes.
std::string OutputOf(const std::vector<std::string>& argv, const std::string& input,
                     const std::string& path) {
    ChildSetup setup;
    setup.Input = input.c_str();
    setup.Output = path.c_str();
    const ChildRun run = RunChild(argv, setup);
    if (!run.Error.empty()) {
        std::fprintf(stderr, "%s\n", run.Error.c_str());
        std::exit(1);
    }
    return path;
}

} // namespace

int main(int argc, char** argv) {
    const int startRuns =
        std::getenv("VORSELIN_STARTUP_RUNS") ? std::atoi(std::getenv("VORSELIN_STARTUP_RUNS")) : 11;
    const int batchRuns = 5;
    const int reportRuns = 31; // a few milliseconds each: many, for a steady median
    const std::string dir = Directory();
    static const std::string all = DatesFile(dir, 1);
    static const std::string tenth = DatesFile(dir, 10);
    static const std::string every30th = DatesFile(dir, 30); // 100,564 dates
    static const long streamed = (AcceptedDates + 29) / 30;
    static const std::string out =
        OutputDirectory() + "/vorselin-bench-" + std::to_string(::getpid());
    static const std::vector<std::string> numbers{VORSELIN_REPORT_EXE, "--numbers", "-"};
    static const std::vector<std::string> reports{VORSELIN_REPORT_EXE, "--today", "2024-03-15",
                                                  "-"};
    static const std::vector<std::string> jsonReports{VORSELIN_REPORT_EXE, "--format",   "json",
                                                      "--today",           "2024-03-15", "-"};
    static const std::string csv = OutputOf(numbers, all, dir + "/numbers-all.csv");
    static const std::string text = OutputOf(reports, every30th, dir + "/reports-30.txt");
    static const std::string json = OutputOf(jsonReports, every30th, dir + "/reports-30.jsonl");
    static const XServer x;
    if (x.Display.empty()) {
        std::fprintf(stderr, "Xvfb did not start: no start-up figures on an X server\n");
    }

    const auto add = [](const char* name, auto fn, int runs) {
        benchmark::RegisterBenchmark(name, fn)
            ->Iterations(1)
            ->Repetitions(runs)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    const auto startup = [](std::string display) {
        ChildSetup setup;
        setup.UntilSignal = true;
        setup.Display = std::move(display);
        return setup;
    };
    const auto batch = [](const std::string& input) {
        ChildSetup setup;
        setup.Input = input.c_str();
        setup.Output = out.c_str();
        return setup;
    };
    add(
        "StartupProgram",
        [startup](benchmark::State& s) { Measure(s, {VORSELIN_STARTUP_PROBE}, startup({}), 0); },
        startRuns);
    add(
        "StartupFloor",
        [startup](benchmark::State& s) { Measure(s, {VORSELIN_STARTUP_FLOOR}, startup({}), 0); },
        startRuns);
    if (!x.Display.empty()) {
        add(
            "StartupProgramX",
            [startup](benchmark::State& s) {
                Measure(s, {VORSELIN_STARTUP_PROBE}, startup(x.Display), 0);
            },
            startRuns);
        add(
            "StartupFloorX",
            [startup](benchmark::State& s) {
                Measure(s, {VORSELIN_STARTUP_FLOOR}, startup(x.Display), 0);
            },
            startRuns);
    }
    const auto pinned = [batch](const std::string& input) {
        ChildSetup setup = batch(input);
        setup.Cpu = 0;
        return setup;
    };
    add(
        "BatchNumbers",
        [batch](benchmark::State& s) { Measure(s, numbers, batch(all), AcceptedDates); },
        batchRuns);
    add(
        "BatchNumbersTenth",
        [batch](benchmark::State& s) { Measure(s, numbers, batch(tenth), AcceptedDates / 10.0); },
        batchRuns);
    add(
        "BatchNumbersCat",
        [batch](benchmark::State& s) {
            Measure(s, {"/bin/cat", csv}, batch(all), AcceptedDates);
        },
        batchRuns);
    add(
        "BatchNumbersOneCpu",
        [pinned](benchmark::State& s) { Measure(s, numbers, pinned(all), AcceptedDates); },
        batchRuns);
    add(
        "BatchNumbersCatOneCpu",
        [pinned](benchmark::State& s) {
            Measure(s, {"/bin/cat", csv}, pinned(all), AcceptedDates);
        },
        batchRuns);
    add(
        "BatchReports",
        [batch](benchmark::State& s) {
            Measure(s, reports, batch(every30th), static_cast<double>(streamed));
        },
        batchRuns);
    add(
        "BatchReportsCat",
        [batch](benchmark::State& s) {
            Measure(s, {"/bin/cat", text}, batch(every30th), static_cast<double>(streamed));
        },
        batchRuns);
    add(
        "BatchJsonReports",
        [batch](benchmark::State& s) {
            Measure(s, jsonReports, batch(every30th), static_cast<double>(streamed));
        },
        batchRuns);
    add(
        "BatchJsonReportsCat",
        [batch](benchmark::State& s) {
            Measure(s, {"/bin/cat", json}, batch(every30th), static_cast<double>(streamed));
        },
        batchRuns);
    // One report as a shell loop runs it, against a QtCore program printing one locale date.
    add(
        "OneReport",
        [](benchmark::State& s) {
            Measure(s, {VORSELIN_REPORT_EXE, "--today", "2024-03-15", "29.12.1975"}, {}, 0);
        },
        reportRuns);
    add(
        "OneReportFloor",
        [](benchmark::State& s) { Measure(s, {VORSELIN_LOCALE_DATE_FLOOR}, {}, 0); }, reportRuns);

    using benchtable::Counter;
    using benchtable::PerIteration;
    const auto rate = [](double scale) {
        return [scale](const benchtable::Figure& f) {
            const auto it = f.Counters.find("items");
            return it == f.Counters.end() || f.Nanoseconds <= 0
                       ? 0.0
                       : it->second / f.Nanoseconds * 1e9 / scale;
        };
    };
    const std::vector<benchtable::Row> rows = {
        {"5 start-up to the dialog shown (offscreen)", "StartupProgram", "StartupFloor", "ms",
         PerIteration(1e6), "<= 1.3x floor", [](double, double r) { return r <= 1.3; }},
        {"5 start-up peak memory", "StartupProgram", "StartupFloor", "MB", Counter("peak_rss_mb"),
         "<= 1.3x floor", [](double, double r) { return r <= 1.3; }},
        {"5 start-up on Xvfb: first window mapped", "StartupProgramX", "StartupFloorX", "ms",
         Counter("window_ms"), "<= 1.3x floor", [](double, double r) { return r <= 1.3; }},
        {"5 start-up on Xvfb: dialog mapped", "StartupProgramX", "StartupFloorX", "ms",
         PerIteration(1e6), "<= 1.15x floor", [](double, double r) { return r <= 1.15; }},
        {"6 --numbers, all 3,016,920 dates (vs cat)", "BatchNumbers", "BatchNumbersCat",
         "M dates/s", rate(1e6), ">= 50 M dates/s, <= 1.5x cat",
         [](double v, double r) { return v >= 50.0 && r <= 1.5; }, true},
        {"6 --numbers on CPU 0 alone (vs cat there)",
         "BatchNumbersOneCpu",
         "BatchNumbersCatOneCpu",
         "M dates/s",
         rate(1e6),
         "none set",
         {},
         true},
        {"6 --numbers peak memory, all vs 1/10 input", "BatchNumbers", "BatchNumbersTenth", "MB",
         Counter("peak_rss_mb"), "< 64 MiB, ratio <= 1.05",
         [](double v, double r) { return v < 64.0 && r <= 1.05; }},
        {"7 --today D -, 100,564 reports (vs cat)", "BatchReports", "BatchReportsCat", "reports/s",
         rate(1), "<= 1.15x cat", [](double, double r) { return r <= 1.15; }, true},
        {"7 --format json --today D -, the same (vs cat)", "BatchJsonReports",
         "BatchJsonReportsCat", "reports/s", rate(1), "<= 1.15x cat",
         [](double, double r) { return r <= 1.15; }, true},
        {"7 streamed reports peak memory (vs cat)", "BatchReports", "BatchReportsCat", "MB",
         Counter("peak_rss_mb"), "< 64 MiB", [](double v, double) { return v < 64.0; }},
        {"8 one report (vs a QtCore locale date)", "OneReport", "OneReportFloor", "ms",
         PerIteration(1e6), "<= 1.2x floor", [](double, double r) { return r <= 1.2; }},
    };
    const int status = benchtable::Main(argc, argv, rows, 1); // repetitions set per benchmark
    ::unlink(out.c_str());
    return status;
}
