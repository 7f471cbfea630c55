// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The PDF of the command line, made with QtGui on the offscreen platform: linked only into the
// program that vorselin-report runs in its place for --format pdf, and into the tests.

#include "cli/Cli.h"

#include <QGuiApplication>

#include <memory>

namespace vorselin::cli {

class OffscreenPdfMaker : public PdfMaker {
  public:
    // A PDF lays out its text with QtGui's fonts, which want a GUI application object; the
    // offscreen platform needs no display. A caller that has one already keeps its own.
    bool Start(std::string& error) override;
    // On the locale's paper, as the window prints: the same report, the same PDF.
    std::string Pdf(const PlainReportWriter& report, const BirthDate& birth) override;
    std::string SquarePdf(const BirthDate& birth, bool classical) override;

  private:
    std::unique_ptr<QGuiApplication> FGui;
};

} // namespace vorselin::cli
