// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/CliOptions.h"

namespace vorselin::cli {

namespace {

std::string Quoted(std::string_view s) {
    std::string q = "«";
    q += s;
    q += "»";
    return q;
}

// "--name=value", "--name value", "-xvalue" or "-x value". Matched is false when the argument
// is another option; Value is nullopt when nothing follows a bare name.
struct ValueOption {
    bool Matched = false;
    std::optional<std::string_view> Value;
};

ValueOption MatchValueOption(std::string_view arg, std::string_view longName,
                             std::string_view shortName, std::span<const std::string_view> args,
                             size_t& i) {
    ValueOption m;
    std::string_view inlineValue;
    bool hasInline = false;
    if (arg == longName || (!shortName.empty() && arg == shortName)) {
        m.Matched = true;
    } else if (arg.size() > longName.size() && arg.starts_with(longName) &&
               arg[longName.size()] == '=') {
        m.Matched = true;
        hasInline = true;
        inlineValue = arg.substr(longName.size() + 1);
    } else if (!shortName.empty() && arg.size() > shortName.size() && arg.starts_with(shortName)) {
        m.Matched = true;
        hasInline = true;
        inlineValue = arg.substr(shortName.size());
    }
    if (!m.Matched) {
        return m;
    }
    if (hasInline) {
        m.Value = inlineValue;
    } else if (i + 1 < args.size()) {
        m.Value = args[++i];
    }
    return m;
}

} // namespace

CliParseResult ParseCliArguments(std::span<const std::string_view> args) {
    CliParseResult r;
    CliOptions& o = r.Options;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg == StdinOperand || arg.empty()) {
            o.Dates.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg.front() == ' ' || arg.front() == '\t') {
            r.Error = "аргумент " + Quoted(arg) +
                      " начинается с пробела; дату, которая начинается с пробела или дефиса, "
                      "пишите после --";
            return r;
        }
        if (arg.front() != '-') {
            o.Dates.emplace_back(arg);
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            o.Help = true;
            continue;
        }
        if (arg == "--version") {
            o.Version = true;
            continue;
        }
        if (arg == "--numbers") {
            o.Numbers = true;
            continue;
        }
        if (arg == "--square") {
            o.Square = true;
            continue;
        }
        if (arg == "--classical") {
            o.Classical = true;
            continue;
        }

        const std::string_view name = arg.substr(0, arg.find('='));
        if (const ValueOption v = MatchValueOption(arg, "--today", {}, args, i); v.Matched) {
            if (!v.Value) {
                r.Error = "после --today нужна дата, например 2024-03-15";
                return r;
            }
            o.Today = ParseTodayText(*v.Value);
            if (!o.Today) {
                r.Error = "неверная дата в --today: " + Quoted(*v.Value) + " — " +
                          std::string(ExpectedTodayForm);
                return r;
            }
            continue;
        }
        if (const ValueOption v = MatchValueOption(arg, "--format", {}, args, i); v.Matched) {
            const FileFormatInfo* format = v.Value ? FindFormat(*v.Value, OnCommandLine) : nullptr;
            if (format == nullptr) {
                r.Error = v.Value ? "неизвестный формат " + Quoted(*v.Value) + " — ожидается " +
                                        FormatNames(OnCommandLine)
                                  : "после --format нужен формат: " + FormatNames(OnCommandLine);
                return r;
            }
            o.Format = format->Format;
            continue;
        }
        if (const ValueOption v = MatchValueOption(arg, "--jobs", "-j", args, i); v.Matched) {
            if (!v.Value) {
                r.Error = "после " + std::string(name.starts_with("--") ? "--jobs" : "-j") +
                          " нужно число потоков, например 4";
                return r;
            }
            unsigned jobs = 0;
            for (const char c : v.Value->substr(0, 5)) {
                jobs = c >= '0' && c <= '9' ? jobs * 10 + static_cast<unsigned>(c - '0') : 0;
                if (jobs == 0) {
                    break;
                }
            }
            if (jobs < 1 || jobs > MostJobs || v.Value->size() > 4) {
                r.Error = "неверное число потоков: " + Quoted(*v.Value) +
                          " — ожидается целое число от 1 до " + std::to_string(MostJobs);
                return r;
            }
            o.Jobs = jobs;
            continue;
        }
        if (const ValueOption v = MatchValueOption(arg, "--output", "-o", args, i); v.Matched) {
            if (!v.Value || v.Value->empty()) {
                r.Error = "после " + std::string(name.starts_with("--") ? "--output" : "-o") +
                          " нужно имя файла";
                return r;
            }
            o.OutputPath = std::string(*v.Value);
            continue;
        }
        r.Error = "неизвестный параметр " + Quoted(arg);
        return r;
    }

    if (o.Help || o.Version) {
        return r;
    }
    if (o.Dates.empty()) {
        r.Error = "не указана дата рождения, например 01.01.1998 (или - для чтения дат со "
                  "стандартного ввода)";
    } else if (o.Classical && !o.Square && !o.Numbers) {
        // The report is the book's alone: there is no classical one.
        r.Error = "--classical меняет расчёт --square или --numbers: укажите одно из них";
    } else if (o.Square && o.Numbers) {
        r.Error = "--square и --numbers не сочетаются: укажите одно из двух";
    } else if (o.Square && o.Format != FileFormat::Text) {
        // Any other format, present or to come: the square is text only.
        r.Error = "--square пишет только текст: --format с ним может быть лишь text";
    } else if (o.Numbers && FormatInfo(o.Format).OneReport) {
        r.Error = "--numbers пишет CSV и не сочетается с --format " +
                  std::string(FormatInfo(o.Format).Name);
    } else if (!o.Numbers && FormatInfo(o.Format).OneReport && o.Dates.size() > 1) {
        r.Error = "документ " + DocumentName(o.Format) + " вмещает один отчёт: укажите одну дату";
    }
    return r;
}

} // namespace vorselin::cli
