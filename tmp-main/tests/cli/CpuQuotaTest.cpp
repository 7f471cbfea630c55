// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/CpuQuota.h"
#include "../TestNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace vorselin::cli {
namespace {

struct CpuMaxCase {
    const char* Text;
    unsigned Cpus;
};

class CpuMax : public testing::TestWithParam<CpuMaxCase> {};

TEST_P(CpuMax, GivesTheQuotaInWholeCpusRoundedUp) {
    EXPECT_EQ(CpuMaxCpus(GetParam().Text), GetParam().Cpus) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(Cases, CpuMax,
                         testing::Values(CpuMaxCase{"max 100000\n", 0},
                                         CpuMaxCase{"200000 100000\n", 2},
                                         CpuMaxCase{"150000 100000", 2},  // --cpus 1.5
                                         CpuMaxCase{"50000 100000\n", 1}, // half a CPU
                                         CpuMaxCase{"400000 50000\n", 8}, CpuMaxCase{"", 0},
                                         CpuMaxCase{"0 100000", 0}, CpuMaxCase{"100000 0", 0},
                                         CpuMaxCase{"100000", 0}, CpuMaxCase{"-1 100000", 0},
                                         CpuMaxCase{"1x 100000", 0}),
                         [](const testing::TestParamInfo<CpuMaxCase>& info) {
                             return test::IndexedName(info.index, info.param.Text);
                         });

// A cgroup v2 tree of its own: the mount table, the process's cgroup file and cpu.max files.
class CgroupLimit : public testing::Test {
  protected:
    void SetUp() override {
        FRoot = std::filesystem::temp_directory_path() /
                ("vorselin-cgroup-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(FRoot);
        std::filesystem::create_directories(FRoot / "fs");
    }
    void TearDown() override { std::filesystem::remove_all(FRoot); }

    void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The cgroup2 mount at FRoot/fs (its root ROOT) and the process in cgroup PATH.
    unsigned Limit(const std::string& path, const std::string& root = "/") {
        Write(FRoot / "mountinfo",
              "22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
              "30 22 0:26 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n"
              "35 22 0:27 " +
                  root + " " + (FRoot / "fs").string() +
                  " rw,nosuid,nodev,noexec shared:9 - cgroup2 cgroup2 rw,nsdelegate\n");
        Write(FRoot / "cgroup", "4:memory:/elsewhere\n0::" + path + "\n");
        return CgroupCpuLimit((FRoot / "mountinfo").string(), (FRoot / "cgroup").string());
    }

    std::filesystem::path FRoot;
};

TEST_F(CgroupLimit, TakesTheFewestCpusOfTheCgroupAndThoseAboveIt) {
    Write(FRoot / "fs/box.slice/cpu.max", "300000 100000\n");
    Write(FRoot / "fs/box.slice/job/cpu.max", "max 100000\n");
    Write(FRoot / "fs/box.slice/job/step/cpu.max", "500000 100000\n");
    EXPECT_EQ(Limit("/box.slice/job/step"), 3u);
    EXPECT_EQ(Limit("/box.slice/job"), 3u);
    Write(FRoot / "fs/box.slice/job/step/cpu.max", "120000 100000\n");
    EXPECT_EQ(Limit("/box.slice/job/step"), 2u);
}

TEST_F(CgroupLimit, SeesAContainersOwnRoot) {
    // A container's cgroup namespace: the process sits at the root of what it sees.
    Write(FRoot / "fs/cpu.max", "250000 100000\n");
    EXPECT_EQ(Limit("/"), 3u);
    // A mount of a cgroup below the hierarchy's root names its paths from that root.
    Write(FRoot / "fs/inner/cpu.max", "100000 100000\n");
    EXPECT_EQ(Limit("/outer/inner", "/outer"), 1u);
}

TEST_F(CgroupLimit, IsNoneWithoutAQuotaOrACgroupTwo) {
    std::filesystem::create_directories(FRoot / "fs/user.slice");
    EXPECT_EQ(Limit("/user.slice"), 0u); // no cpu.max at all: no cpu controller
    Write(FRoot / "fs/user.slice/cpu.max", "max 100000\n");
    EXPECT_EQ(Limit("/user.slice"), 0u);
    // cgroup v1 alone: no cgroup2 mount, no "0::" line.
    Write(FRoot / "mountinfo", "30 22 0:26 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n");
    Write(FRoot / "cgroup", "1:cpu:/\n");
    EXPECT_EQ(CgroupCpuLimit((FRoot / "mountinfo").string(), (FRoot / "cgroup").string()), 0u);
    EXPECT_EQ(CgroupCpuLimit((FRoot / "missing").string(), (FRoot / "missing").string()), 0u);
}

} // namespace
} // namespace vorselin::cli
