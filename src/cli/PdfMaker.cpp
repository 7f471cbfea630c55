// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/PdfMaker.h"

#include "platform/LocalePaper.h"
#include "platform/OffscreenGui.h"
#include "platform/ReportDocument.h"
#include "platform/ReportFiles.h"

#include <QTextDocument>

namespace vorselin::cli {

bool OffscreenPdfMaker::Start(std::string& error) {
    // The cast also accepts subclasses such as QApplication, and gives null when no application
    // exists, so that case falls through to the creation below.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        return true;
    }
    // Qt allows one application object per process, so a GUI one cannot be added beside a plain
    // QCoreApplication.
    if (QCoreApplication::instance() != nullptr) {
        error = "PDF пишется только без QCoreApplication или с QGuiApplication";
        return false;
    }
    // Held by the member, it outlives this call for later Pdf calls; a repeated Start finds it and
    // returns early.
    FGui = platform::MakeOffscreenApplication();
    return true;
}

std::string OffscreenPdfMaker::Pdf(const PlainReportWriter& report, const BirthDate& birth) {
    const std::unique_ptr<QTextDocument> document = platform::ReportDocument(report);
    document->setMetaInformation(QTextDocument::DocumentTitle, platform::ReportTitle(birth));
    return platform::DocumentFile(*document, FileFormat::Pdf, platform::LocalePaper());
}

} // namespace vorselin::cli
