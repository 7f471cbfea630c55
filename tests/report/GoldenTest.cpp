// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "Windows1251Text.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/ReportFile.h"
#include "report/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vorselin {
namespace {

// Whole reports kept as files a reader can open and a diff can show: the text as
// vorselin-report prints it (UTF-8, LF; the saved file is the same in Windows-1251 with CR LF)
// and the RTF the save writes on A4. After a deliberate change of the report,
// scripts/goldens writes them anew; the diff is then the change to review.
struct GoldenCase {
    BirthDate Birth;
    const char* Name;
};

const GoldenCase GoldenCases[] = {
    {{29, 12, 1975}, "29.12.1975"}, // with the next-life section
    {{31, 1, 1890}, "31.01.1890"},  // the first accepted year, a 31st
    {{30, 2, 1990}, "30.02.1990"},  // a day its month lacks, accepted as typed
    {{4, 1, 2000}, "04.01.2000"},   // from 2000 on: no next-life section
};

std::string GoldenPath(const std::string& file) {
    return std::string(VORSELIN_TEST_DATA) + "/golden/" + file;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Rewriting() {
    const char* flag = std::getenv("VORSELIN_REWRITE_GOLDENS");
    return flag != nullptr && std::string(flag) == "1";
}

void ExpectGolden(const std::string& file, const std::string& bytes) {
    const std::string path = GoldenPath(file);
    if (Rewriting()) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.flush()) << "cannot write " << path;
        return;
    }
    const std::string expected = ReadFile(path);
    ASSERT_FALSE(expected.empty()) << path << " is missing; scripts/goldens writes it";
    // Line by line first, so a failure names the first line that differs.
    size_t at = 0, line = 1;
    while (at < expected.size() && at < bytes.size()) {
        const size_t end = expected.find('\n', at);
        const size_t len = end == std::string::npos ? std::string::npos : end - at + 1;
        ASSERT_EQ(bytes.substr(at, len), expected.substr(at, len)) << file << " line " << line;
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
        ++line;
    }
    EXPECT_EQ(bytes.size(), expected.size()) << file;
}

class Golden : public testing::TestWithParam<GoldenCase> {
  protected:
    void SetUp() override {
        WriteReport(FReport, GetParam().Birth, PlanDays(MakeDate(2024, 3, 15), FormatDateRussian));
    }
    PlainReportWriter FReport;
};

TEST_P(Golden, Text) {
    const std::string file = std::string("report-") + GetParam().Name + ".txt";
    ExpectGolden(file, FReport.PlainText("\n"));
    if (Rewriting()) {
        return;
    }
    // The saved file is the same text in Windows-1251 with CR LF.
    std::string crlf;
    for (const char c : ReadFile(GoldenPath(file))) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(ReportFileBytes(FReport, FileFormat::Text, A4Paper), Utf8ToWindows1251(crlf));
}

TEST_P(Golden, Rtf) {
    ExpectGolden(std::string("report-") + GetParam().Name + ".rtf",
                 ReportFileBytes(FReport, FileFormat::Rtf, A4Paper));
}

INSTANTIATE_TEST_SUITE_P(Reports, Golden, testing::ValuesIn(GoldenCases),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             std::string name = info.param.Name;
                             for (char& c : name) {
                                 c = c == '.' ? '_' : c;
                             }
                             return "Born" + name;
                         });

} // namespace
} // namespace vorselin
