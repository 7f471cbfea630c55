// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The core alone: one report into the plain writer, the dialog's parse of a pasted megabyte,
// and the writers of the saved files. Each beside a floor that does the bare minimum of the
// same work on the same bytes.
#include "BenchDates.h"
#include "BenchTable.h"

#include "Windows1251Text.h"
#include "report/DateParse.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/RichDocument.h"
#include "report/RtfWriter.h"
#include "report/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vorselin;

const CalendarDate Today = MakeDate(2024, 3, 15);

using benchdates::Dates;

// Made once, as the command line does for a run.
const PlanDays& Days() {
    static const PlanDays days(Today, FormatDateRussian);
    return days;
}

PlainReportWriter ReportOf(const BirthDate& birth) {
    PlainReportWriter w;
    WriteReport(w, birth, Days());
    return w;
}

// --- 1. One report --------------------------------------------------------------------------

void Report(benchmark::State& state) {
    const auto& dates = Dates();
    const PlanDays& days = Days();
    PlainReportWriter writer;
    size_t i = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        writer.Clear();
        WriteReport(writer, dates[i++ % dates.size()], days);
        benchmark::DoNotOptimize(writer.size());
        bytes += writer.Text(writer.size() - 1).size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(Report);

// The floor: a report's bytes copied into a buffer that is already big enough, from sixteen
// reports kept warm in the cache, as the report's own tables and buffers are.
void ReportBytesCopy(benchmark::State& state) {
    const auto& dates = Dates();
    std::vector<std::string> texts;
    for (size_t i = 0; i < 16; ++i) {
        texts.push_back(ReportOf(dates[i]).PlainText(""));
    }
    std::string buffer(1 << 16, '\0');
    size_t i = 0;
    for (auto _ : state) {
        const std::string& t = texts[i++ % texts.size()];
        std::memcpy(buffer.data(), t.data(), t.size());
        benchmark::ClobberMemory();
    }
    size_t total = 0;
    for (const auto& t : texts)
        total += t.size();
    state.counters["bytes_per_report"] =
        static_cast<double>(total) / static_cast<double>(texts.size());
}
BENCHMARK(ReportBytesCopy);

// --- 4. The parse of a pasted text ----------------------------------------------------------

// What a paste of junk looks like: Cyrillic, emoji, blanks and control characters, with a
// date at the very end, so the whole text is filtered.
std::string PastedText(size_t size) {
    static constexpr std::string_view MixedPiece = "Ж😀\t\x01 абв xyz ";
    std::string s;
    s.reserve(size + MixedPiece.size());
    while (s.size() + 10 < size)
        s += MixedPiece;
    s.resize(size - 10, ' ');
    s += "29.12.1975";
    return s;
}

void ParsePasted(benchmark::State& state) {
    const std::string text = PastedText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        const DateParseResult r = ParseBirthDateText(text);
        benchmark::DoNotOptimize(r);
        if (!r.Accepted)
            state.SkipWithError("the date at the end was not found");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParsePasted)
    ->RangeMultiplier(4)
    ->Range(1 << 16, 1 << 22)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// A megabyte of digits in the day group: the filter keeps every byte.
void ParseDigits(benchmark::State& state) {
    const std::string text(static_cast<size_t>(state.range(0)), '7');
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseBirthDateText(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ParseDigits)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// The floor of the paste: one pass over the same bytes that looks at each of them.
void PastedScanFloor(benchmark::State& state) {
    const std::string text = PastedText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        const auto digits =
            std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        benchmark::DoNotOptimize(digits);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(PastedScanFloor)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// The floor of the digits: the same pass over the same megabyte of digits.
void DigitsScanFloor(benchmark::State& state) {
    const std::string text(static_cast<size_t>(state.range(0)), '7');
    for (auto _ : state) {
        const auto digits =
            std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        benchmark::DoNotOptimize(digits);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(DigitsScanFloor)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// --- 3. The writers of the saved files (the bytes, without the file) ------------------------

void TextFileBytes(benchmark::State& state) {
    const PlainReportWriter report = ReportOf({29, 12, 1975});
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utf8ToWindows1251(report.PlainText("\r\n")));
    }
}
BENCHMARK(TextFileBytes)->Unit(benchmark::kMicrosecond);

void RtfFileBytes(benchmark::State& state) {
    const PlainReportWriter report = ReportOf({29, 12, 1975});
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteRtf(RichDocumentFromReport(report, "Courier New", 10.0)));
    }
}
BENCHMARK(RtfFileBytes)->Unit(benchmark::kMicrosecond);

// The floor of both: the report's UTF-8 bytes copied once.
void FileBytesCopyFloor(benchmark::State& state) {
    const std::string text = ReportOf({29, 12, 1975}).PlainText("\r\n");
    for (auto _ : state) {
        std::string copy = text;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(FileBytesCopyFloor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    using benchtable::PerIteration;
    const std::vector<benchtable::Row> rows = {
        {"1 report into the plain writer", "Report", "ReportBytesCopy", "us/report",
         PerIteration(1e3), "<= 1 us/report", [](double v, double) { return v <= 1.0; }},
        {"4 parse of a 1 MB paste (date at the end)", "ParsePasted/1048576",
         "PastedScanFloor/1048576", "ms", PerIteration(1e6), "<= 20 ms, linear",
         [](double v, double) { return v <= 20.0; }},
        {"4 parse of a 4 MB paste", "ParsePasted/4194304", "ParsePasted/1048576", "ms",
         PerIteration(1e6), "about 4x the 1 MB (linear)",
         [](double, double r) { return r > 2.5 && r < 6.0; }},
        {"4 parse of 1 MB of digits", "ParseDigits/1048576", "DigitsScanFloor/1048576", "ms",
         PerIteration(1e6), "<= 20 ms", [](double v, double) { return v <= 20.0; }},
        {"3 text file bytes (core: CR LF, Windows-1251)",
         "TextFileBytes",
         "FileBytesCopyFloor",
         "us",
         PerIteration(1e3),
         "none set",
         {}},
        {"3 RTF file bytes (core: document + writer)",
         "RtfFileBytes",
         "FileBytesCopyFloor",
         "us",
         PerIteration(1e3),
         "none set",
         {}},
    };
    return benchtable::Main(argc, argv, rows);
}
