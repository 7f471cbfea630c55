// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// Every figure is measured beside its floor in the same binary, so each benchmark program
// turns its own runs into rows of the summary table: figure, floor, ratio, goal, met.
// Rows go to the file named by VORSELIN_BENCH_TABLE (tab-separated, for bench/run), and
// are printed after the usual console output as well.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchtable {

// One measured value: the median when repetitions ran, the single run otherwise.
struct Figure {
    double Nanoseconds = 0; // per iteration
    std::map<std::string, double> Counters;
    bool Found = false;
};

class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Keyed by function and arguments only: "ParsePasted/1048576", whatever the
            // repetitions, minimum time or manual time of the registration.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate && !median) {
                continue;
            }
            Figure& f = FFigures[name];
            if (f.Found && !median) {
                continue; // keep the median once it came
            }
            f.Found = true;
            f.Nanoseconds = run.GetAdjustedRealTime() * ToNanoseconds(run.time_unit);
            for (const auto& [key, counter] : run.counters) {
                f.Counters[key] = counter.value;
            }
        }
    }

    const Figure& Get(const std::string& name) const {
        static const Figure missing;
        const auto it = FFigures.find(name);
        return it == FFigures.end() ? missing : it->second;
    }

  private:
    static double ToNanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kSecond:
            return 1e9;
        }
        return 1;
    }
    std::map<std::string, Figure> FFigures;
};

// How a row reads a benchmark: a value in the row's unit taken from a figure.
using Reading = std::function<double(const Figure&)>;

inline Reading PerIteration(double nanosecondsPerUnit) {
    return [nanosecondsPerUnit](const Figure& f) { return f.Nanoseconds / nanosecondsPerUnit; };
}
inline Reading Counter(const std::string& key, double scale = 1) {
    return [key, scale](const Figure& f) {
        const auto it = f.Counters.find(key);
        return it == f.Counters.end() ? 0.0 : it->second * scale;
    };
}

struct Row {
    std::string Name;  // what is measured
    std::string Bench; // benchmark of the figure
    std::string Floor; // benchmark of its floor ("" for none)
    std::string Unit;  // e.g. "us/report"
    Reading Read;      // the same reading for figure and floor
    std::string Goal;  // as the issue states it
    // Whether the goal is met, from the value and the ratio value/floor; empty: no goal.
    std::function<bool(double value, double ratio)> Met;
    bool HigherIsBetter = false; // ratio given as floor/value then (e.g. rates)
};

inline std::string Format(double v) {
    char buf[64];
    if (v >= 100) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else if (v >= 10) {
        std::snprintf(buf, sizeof buf, "%.1f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%.3g", v);
    }
    return buf;
}

// Writes the rows; the return value is 0 when every goal with a check is met.
inline int WriteRows(const CollectingReporter& runs, const std::vector<Row>& rows) {
    std::FILE* table = nullptr;
    if (const char* path = std::getenv("VORSELIN_BENCH_TABLE")) {
        table = std::fopen(path, "a");
    }
    int missed = 0;
    std::printf("\n%-44s %14s %14s %8s  %-26s %s\n", "figure", "value", "floor", "ratio", "goal",
                "met");
    for (const Row& r : rows) {
        const Figure& f = runs.Get(r.Bench);
        if (!f.Found) {
            continue; // filtered out of this run
        }
        const double value = r.Read(f);
        const Figure& g = r.Floor.empty() ? Figure{} : runs.Get(r.Floor);
        const double floor = g.Found ? r.Read(g) : 0;
        // Always "how many times the floor's cost": for a rate the floor's rate over ours.
        const double ratio = floor <= 0 || value <= 0 ? 0
                             : r.HigherIsBetter       ? floor / value
                                                      : value / floor;
        std::string met = "-";
        if (r.Met) {
            const bool ok = r.Met(value, ratio);
            met = ok ? "yes" : "NO";
            missed += ok ? 0 : 1;
        }
        const std::string v = Format(value) + " " + r.Unit;
        const std::string fl = g.Found ? Format(floor) + " " + r.Unit : "-";
        const std::string ra = ratio > 0 ? Format(ratio) + "x" : "-";
        std::printf("%-44s %14s %14s %8s  %-26s %s\n", r.Name.c_str(), v.c_str(), fl.c_str(),
                    ra.c_str(), r.Goal.c_str(), met.c_str());
        if (table) {
            std::fprintf(table, "%s\t%s\t%s\t%s\t%s\t%s\n", r.Name.c_str(), v.c_str(), fl.c_str(),
                         ra.c_str(), r.Goal.c_str(), met.c_str());
        }
    }
    if (table) {
        std::fclose(table);
    }
    return missed;
}

// main() of a benchmark program: runs what the command line selects, then the rows. By
// default every benchmark runs `repetitions` times, the runs of all benchmarks shuffled
// together, so a figure and its floor see the same machine (a shared one is noisy); the
// median counts. Options on the command line come after these and win.
inline int Main(int argc, char** argv, const std::vector<Row>& rows, int repetitions = 3) {
    std::vector<std::string> defaults = {"--benchmark_enable_random_interleaving=true"};
    if (repetitions > 1) {
        defaults.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
        defaults.push_back("--benchmark_report_aggregates_only=true");
    }
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, defaults.size(), nullptr);
    for (size_t i = 0; i < defaults.size(); ++i)
        args[1 + i] = defaults[i].data();
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    WriteRows(reporter, rows);
    return 0;
}

} // namespace benchtable
