// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers

// report-printer: the core alone, without Qt, writing reports to standard output, so that the
// same bytes can be compared wherever the core is built (on Windows too). The plans start on
// 15.03.2024 and dates are written the Russian way, as in the golden files.
//
//   report-printer [--rtf | --square | --classical] DATE...
//
// Text and the squares (the book's, or the classical one): UTF-8 with LF, separated by a line
// holding a form feed; RTF: one document a date, on A4, each followed by a form feed line.

#include "report/DateParse.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/ReportFile.h"
#include "report/SquareText.h"

#include <cstdio>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

enum class Output { Text, Rtf, Square, ClassicalSquare };

bool Put(std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    using namespace vorselin;
#ifdef _WIN32
    // The bytes as they are: no LF turned into CR LF on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    Output output = Output::Text;
    int first = 1;
    if (argc > 1 && std::string_view(argv[1]) == "--rtf") {
        output = Output::Rtf;
        first = 2;
    } else if (argc > 1 && std::string_view(argv[1]) == "--square") {
        output = Output::Square;
        first = 2;
    } else if (argc > 1 && std::string_view(argv[1]) == "--classical") {
        output = Output::ClassicalSquare;
        first = 2;
    }
    if (first >= argc) {
        std::fputs("usage: report-printer [--rtf | --square | --classical] DATE...\n", stderr);
        return 2;
    }

    const PlanDays days(MakeDate(2024, 3, 15), FormatDateRussian);
    PlainReportWriter report;
    int status = 0;
    for (int i = first; i < argc; ++i) {
        const DateParseResult parsed = ParseBirthDateText(argv[i]);
        if (!parsed.Accepted) {
            std::fprintf(stderr, "report-printer: not a date: %s\n", argv[i]);
            status = 2;
            continue;
        }
        std::string bytes = i == first ? "" : "\f\n";
        if (output == Output::Square) {
            bytes += SquareText(parsed.Date());
        } else if (output == Output::ClassicalSquare) {
            bytes += ClassicalSquareText(parsed.Date());
        } else {
            report.Clear();
            WriteReport(report, parsed.Date(), days);
            if (output == Output::Text) {
                bytes += report.PlainText("\n");
            } else {
                bytes += ReportFileBytes(report, FileFormat::Rtf, A4Paper);
            }
        }
        if (!Put(bytes)) {
            std::perror("report-printer");
            return 1;
        }
    }
    return std::fflush(stdout) == 0 ? status : 1;
}
