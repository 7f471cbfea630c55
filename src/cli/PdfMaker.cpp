// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/PdfMaker.h"

#include "platform/LocalePaper.h"
#include "platform/OffscreenGui.h"
#include "platform/ReportFiles.h"

namespace vorselin::cli {

bool OffscreenPdfMaker::Start(std::string& error) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        return true;
    }
    if (QCoreApplication::instance() != nullptr) {
        error = "PDF пишется только без QCoreApplication или с QGuiApplication";
        return false;
    }
    FGui = platform::MakeOffscreenApplication();
    return true;
}

std::string OffscreenPdfMaker::Pdf(const PlainReportWriter& report) {
    return platform::ReportFile(report, FileFormat::Pdf, platform::LocalePaper());
}

} // namespace vorselin::cli
