// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// report BIRTH...: the report of each date of birth with the plans from today, in the
// locale's dates, as `vorselin-report BIRTH...` prints them. Build it with the CMakeLists.txt
// beside it, or with: c++ report.cpp $(pkg-config --cflags --libs vorselin)
#include <vorselin/vorselin.h>

#include <iostream>

int main(int argc, char** argv) {
    // One today for all the dates: the plans are prepared once.
    vorselin::ReportMaker report(vorselin::LocalToday());
    int status = 0;
    bool first = true;
    for (int i = 1; i < argc; ++i) {
        if (const std::optional<std::string> text = report(argv[i])) {
            std::cout << (first ? "" : "\f\n") << *text; // a form-feed line between reports
            first = false;
        } else {
            std::cerr << "report: " << vorselin::RejectedDateMessage(argv[i]) << '\n';
            status = 2;
        }
    }
    return status;
}
