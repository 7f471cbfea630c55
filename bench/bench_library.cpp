// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The public library's report against the core's own: vorselin::Report on a typed date, and
// the same report written by the core into its plain writer and taken as text, as a program on
// the core alone would take it.
#include "BenchDates.h"
#include "BenchTable.h"

#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"

#include <vorselin/vorselin.h>

#include <string>
#include <vector>

namespace {

const vorselin::CalendarDate Today = vorselin::MakeDate(2024, 3, 15);

using benchdates::Dates;

// The dates of bench_core, as the text a caller hands over.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (const vorselin::BirthDate& b : Dates()) {
            t.push_back(vorselin::DateRecord(b));
        }
        return t;
    }();
    return texts;
}

void LibraryReport(benchmark::State& state) {
    const auto& texts = Texts();
    size_t i = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<std::string> report =
            vorselin::Report(texts[i++ % texts.size()], Today);
        bytes += report->size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(LibraryReport);

// The same with the plans' dates written by a caller's function, asked for on every call.
void LibraryReportDateWriter(benchmark::State& state) {
    const auto& texts = Texts();
    const vorselin::DateWriter writeDate = [](std::chrono::year_month_day date) {
        return vorselin::RussianDate(date);
    };
    size_t i = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<std::string> report =
            vorselin::Report(texts[i++ % texts.size()], Today, writeDate);
        bytes += report->size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(LibraryReportDateWriter);

// The core's report of the same dates, its text taken out as a string.
void CoreReportText(benchmark::State& state) {
    const auto& dates = Dates();
    const vorselin::PlanDays days(Today, vorselin::FormatDateRussian);
    vorselin::PlainReportWriter writer;
    size_t i = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        writer.Clear();
        vorselin::WriteReport(writer, dates[i++ % dates.size()], days);
        const std::string text = writer.PlainText("\n");
        bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(CoreReportText);

} // namespace

int main(int argc, char** argv) {
    using benchtable::PerIteration;
    const std::vector<benchtable::Row> rows = {
        {"C++ library: vorselin::Report (vs the core's)", "LibraryReport", "CoreReportText",
         "us/report", PerIteration(1e3), "<= 1.1x the core's report",
         [](double, double r) { return r <= 1.1; }},
        {"C++ library: vorselin::Report, a DateWriter", "LibraryReportDateWriter", "CoreReportText",
         "us/report", PerIteration(1e3), "<= 2x the core's report",
         [](double, double r) { return r <= 2; }},
    };
    return benchtable::Main(argc, argv, rows);
}
