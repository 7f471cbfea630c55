// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/CpuQuota.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <vector>

namespace vorselin::cli {

namespace {

// Works out how many CPUs a cgroup v2 quota leaves the process. CgroupCpuLimit finds the cgroup2
// mount and the process's path below it, then walks from that cgroup up to the mount point, and
// CpuMaxCpus turns the first line of each cpu.max into a CPU count. Zero means "no limit"
// throughout, so a file that cannot be read simply sets none. The fields cut here are views into
// the line, so they must not outlive it; runs of blanks give no empty fields.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < line.size()) {
        const size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) {
            fields.push_back(line.substr(at, end - at));
        }
        at = end + 1;
    }
    return fields;
}

// True only if the whole text is a number that fits: "max", a sign, trailing characters or an
// overflow all give false.
bool ReadNumber(std::string_view text, unsigned long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// mountinfo escapes blanks and backslashes in paths as octal (\040).
std::string Unescaped(std::string_view path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\\' && i + 3 < path.size()) {
            const std::string_view digits = path.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '7'; })) {
                // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
                out += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 +
                                         (digits[2] - '0'));
                // The loop's own ++i passes the fourth character of the escape.
                i += 3;
                continue;
            }
        }
        out += path[i];
    }
    return out;
}

std::string FirstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

unsigned CpuMaxCpus(std::string_view cpuMax) {
    while (!cpuMax.empty() && (cpuMax.back() == '\n' || cpuMax.back() == ' ')) {
        cpuMax.remove_suffix(1);
    }
    const std::vector<std::string_view> fields = Fields(cpuMax);
    unsigned long long quota = 0;
    unsigned long long period = 0;
    if (fields.size() != 2 || !ReadNumber(fields[0], quota) || !ReadNumber(fields[1], period) ||
        quota == 0 || period == 0) {
        return 0;
    }
    // Rounded up, so "150000 100000" gives 2, and "50000 100000" gives 1 rather than the 0 that
    // means no quota.
    const unsigned long long cpus = quota / period + (quota % period != 0 ? 1 : 0);
    // Capped before the cast, which could otherwise wrap a huge quota to a small number or 0.
    return static_cast<unsigned>(std::min<unsigned long long>(cpus, 1u << 20));
}

unsigned CgroupCpuLimit(const std::string& mountInfo, const std::string& selfCgroup) {
    // The cgroup2 mount: "ID PARENT MAJ:MIN ROOT MOUNTPOINT OPTIONS... - cgroup2 SOURCE ...".
    std::string mountRoot;
    std::string mountPoint;
    {
        std::ifstream in(mountInfo);
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string_view> f = Fields(line);
            const auto dash = std::find(f.begin(), f.end(), "-");
            // The number of fields before "-" varies, so the type is looked for after the dash,
            // not at a fixed index.
            if (f.size() >= 5 && dash != f.end() && dash + 1 != f.end() && dash[1] == "cgroup2") {
                mountRoot = Unescaped(f[3]);
                mountPoint = Unescaped(f[4]);
                break;
            }
        }
    }
    if (mountPoint.empty()) {
        return 0;
    }
    // The process's cgroup v2 line is "0::/PATH".
    std::string path;
    {
        std::ifstream in(selfCgroup);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("0::/")) {
                // Keeps the leading slash, which the prefix check and the walk upwards rely on.
                path = line.substr(3);
                break;
            }
        }
    }
    if (path.empty()) {
        return 0;
    }
    // Inside a cgroup namespace's mount the path is seen from the mount's root.
    if (mountRoot != "/" && path.starts_with(mountRoot) &&
        (path.size() == mountRoot.size() || path[mountRoot.size()] == '/')) {
        // With the root "/a", "/a/b" becomes "/b", while "/ab" stays whole.
        path.erase(0, mountRoot.size());
    }
    if (path == "/") {
        path.clear();
    }
    unsigned fewest = 0;
    // "/a/b" is read at "/a/b", "/a" and "", the last being the mount point itself; the empty path
    // is tested only after its read.
    for (;;) {
        const unsigned cpus = CpuMaxCpus(FirstLine(mountPoint + path + "/cpu.max"));
        if (cpus != 0 && (fewest == 0 || cpus < fewest)) {
            fewest = cpus;
        }
        const size_t slash = path.find_last_of('/');
        if (path.empty() || slash == std::string::npos) {
            break;
        }
        path.erase(slash);
    }
    return fewest;
}

} // namespace vorselin::cli
