// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/PdfMaker.h"

#include "cli/PdfMakerRun.h"

#include "platform/LocalePaper.h"
#include "platform/OffscreenGui.h"
#include "platform/ReportDocument.h"
#include "platform/ReportFiles.h"
#include "platform/SquarePage.h"
#include "report/SquareText.h"

#include <QTextDocument>

#include <unistd.h>

namespace vorselin::cli {

bool OffscreenPdfMaker::Start(std::string& error) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        return true;
    }
    if (QCoreApplication::instance() != nullptr) {
        error = "PDF пишется только без QCoreApplication или с QGuiApplication";
        return false;
    }
    // Qt's own words are for its developers: a PDF that cannot be made says why in ours.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            // Qt's advice to reinstall is for a program that has no words of its own for it.
            const std::string why = PdfLibraryWords(text.toStdString(), false);
            PutMessage(stderr, "PDF не записан: " + (why.empty() ? text.toStdString() : why));
            ::_exit(ExitWriteFailed);
        }
    });
    int reason = 0;
    FGui = platform::MakeOffscreenApplication(reason);
    if (FGui == nullptr) {
        error = "PDF не записан: " + ErrorText(reason);
        return false;
    }
    return true;
}

std::string OffscreenPdfMaker::Pdf(const PlainReportWriter& report, const BirthDate& birth) {
    const std::unique_ptr<QTextDocument> document = platform::ReportDocument(report);
    document->setMetaInformation(QTextDocument::DocumentTitle, platform::ReportTitle(birth));
    return platform::DocumentFile(*document, FileFormat::Pdf, platform::LocalePaper());
}

std::string OffscreenPdfMaker::SquarePdf(const BirthDate& birth, bool classical) {
    const QByteArray pdf =
        platform::SquarePdf(classical ? ClassicalSquareLayout(birth) : BookSquareLayout(birth),
                            platform::SquarePageTitle(birth), platform::LocalePaper());
    return std::string(pdf.constData(), static_cast<size_t>(pdf.size()));
}

} // namespace vorselin::cli
