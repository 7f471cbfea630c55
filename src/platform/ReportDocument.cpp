// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/ReportDocument.h"

#include "platform/ReportFormats.h"
#include "platform/Utf8Text.h"
#include "report/DateText.h"
#include "report/PlainReportWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <vector>

namespace vorselin::platform {

namespace {

constexpr qreal MarginMm = 15.0;
// A document's own units are pixels at 96 to the inch.
constexpr qreal DocumentDpi = 96.0;

// What shows of a character format, sizes in points: how the text came to carry it (a merge,
// a caret format, a block's separator) leaves no trace in the PDF.
QTextCharFormat Shown(const QTextCharFormat& format) {
    QTextCharFormat shown;
    for (const int property : {int(QTextFormat::ForegroundBrush), int(QTextFormat::FontWeight),
                               int(QTextFormat::FontFamilies), int(QTextFormat::FontFamily),
                               int(QTextFormat::FontPointSize)}) {
        if (format.hasProperty(property)) {
            shown.setProperty(property, format.property(property));
        }
    }
    if (!format.hasProperty(QTextFormat::FontPointSize) &&
        format.hasProperty(QTextFormat::FontPixelSize)) {
        shown.setFontPointSize(format.intProperty(QTextFormat::FontPixelSize) * 72.0 / DocumentDpi);
    }
    return shown;
}

// The document rebuilt from what shows, its lengths scaled from its own units to the writer's.
std::unique_ptr<QTextDocument> PageCopy(const QTextDocument& source, qreal scale) {
    auto copy = std::make_unique<QTextDocument>();
    copy->setDefaultFont(source.defaultFont());
    copy->setDocumentMargin(0);
    // Glyph advances as the font designs them, not rounded to some device's pixels.
    copy->setUseDesignMetrics(true);
    QTextCursor out(copy.get());
    bool first = true;
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        if (IsCaretBlock(block)) {
            break;
        }
        QTextBlockFormat format;
        format.setAlignment(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
        format.setLeftMargin(block.blockFormat().leftMargin() * scale);
        if (first) {
            out.setBlockFormat(format);
            out.setBlockCharFormat(Shown(block.charFormat()));
            first = false;
        } else {
            out.insertBlock(format, Shown(block.charFormat()));
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.length() > 0) {
                out.insertText(fragment.text(), Shown(fragment.charFormat()));
            }
        }
    }
    return copy;
}

// Where each page begins in the document laid out as one: at the top of the first line that
// would reach past the page's end. Qt's own pagination lets a last line run into the margin.
std::vector<qreal> PageTops(const QTextDocument& document, qreal pageHeight) {
    std::vector<qreal> tops{0};
    // The layout runs on demand; this finishes it.
    document.documentLayout()->documentSize();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = layout->position().y() + line.y();
            if (top + line.height() > tops.back() + pageHeight && top > tops.back()) {
                tops.push_back(top);
            }
        }
    }
    return tops;
}

} // namespace

bool IsCaretBlock(const QTextBlock& block) {
    return !block.next().isValid() && block.length() <= 1;
}

void FillReportDocument(QTextDocument& document, const PlainReportWriter& report) {
    document.clear();
    // Each kind's formats from the core's style table, made once.
    std::array<QTextBlockFormat, LineStyles.size()> blocks;
    std::array<QTextCharFormat, LineStyles.size()> texts;
    std::array<QTextCharFormat, LineStyles.size()> stars;
    for (const LineStyle& style : LineStyles) {
        const auto k = static_cast<size_t>(style.Kind);
        blocks[k] = LineBlockFormat(style.Kind);
        texts[k] = LineTextFormat(style.Kind);
        stars[k] = LineStarsFormat(style.Kind);
    }
    const QTextBlockFormat& plain = blocks[static_cast<size_t>(LineKind::Plain)];
    const QTextCharFormat automatic;
    int headings = 0;

    QTextCursor end(&document);
    end.beginEditBlock();
    end.setBlockFormat(plain);
    for (size_t i = 0; i < report.size(); ++i) {
        const QString text = FromUtf8(report.Text(i));
        const auto k = static_cast<size_t>(report.Kind(i));
        if (StyleOf(report.Kind(i)).Outline) {
            // Headings by level, for assistive technology and the view's jump between sections:
            // the book's title first, then the sections.
            QTextBlockFormat heading = blocks[k];
            heading.setHeadingLevel(headings++ == 0 ? 1 : 2);
            end.setBlockFormat(heading);
        } else {
            end.setBlockFormat(blocks[k]);
        }
        // A bar's stars end its text; other lines have none.
        const qsizetype count = std::min<qsizetype>(std::max(report.Stars(i), 0), text.size());
        end.insertText(text.left(text.size() - count), texts[k]);
        end.insertText(text.right(count), stars[k]);
        end.insertBlock(plain, automatic);
    }
    end.endEditBlock();
}

QString ReportTitle(const vorselin::BirthDate& birth) {
    return FromUtf8("Ворселин — " + vorselin::DateRecord(birth));
}

std::unique_ptr<QTextDocument> ReportDocument(const PlainReportWriter& report) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(ReportFont());
    FillReportDocument(*doc, report);
    return doc;
}

void DrawPagePart(QPainter& painter, const QTextDocument& document, const QRectF& shown) {
    painter.save();
    painter.translate(0, -shown.top());
    painter.setClipRect(shown);
    QAbstractTextDocumentLayout::PaintContext context;
    // A line that only touches the page is drawn by the layout, and a PDF keeps clipped text:
    // the pixel at each edge is left out, so no line stands on two pages.
    context.clip = shown.adjusted(0, 1, 0, -1);
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

QByteArray PaperPdf(const QString& title, const PaperSize& paper,
                    const std::function<void(QPdfWriter&)>& paint) {
    // The PDF engine writes its fonts in the order of a hash: with the per-process random seed
    // the same report would give other bytes in every run.
    struct DeterministicHashes {
        DeterministicHashes() { QHashSeed::setDeterministicGlobalSeed(); }
        ~DeterministicHashes() { QHashSeed::resetRandomGlobalSeed(); }
    } deterministic;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Named here, not after the program that runs: the window and the command line write
        // the same file.
        writer.setCreator(QStringLiteral("Ворселин"));
        writer.setTitle(title);
        const QPageSize page(QSizeF(paper.WidthTwips / 20.0, paper.HeightTwips / 20.0),
                             QPageSize::Point, QString(), QPageSize::FuzzyMatch);
        writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait,
                                         QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                         QPageLayout::Millimeter));
        paint(writer);
    }
    return bytes;
}

QByteArray ReportPdf(const QTextDocument& document, const PaperSize& paper) {
    // The window's report names its date there («Ворселин — ДД.ММ.ГГГГ»).
    return PaperPdf(document.metaInformation(QTextDocument::DocumentTitle), paper,
                    [&document](QPdfWriter& writer) {
                        const std::unique_ptr<QTextDocument> copy =
                            PageCopy(document, writer.resolution() / DocumentDpi);
                        // Laid out in the writer's own units and fonts, whatever the screen, as
                        // one long page.
                        copy->documentLayout()->setPaintDevice(&writer);
                        copy->setTextWidth(writer.width());
                        const std::vector<qreal> tops = PageTops(*copy, writer.height());

                        QPainter painter(&writer);
                        for (size_t page = 0; page < tops.size(); ++page) {
                            if (page > 0) {
                                writer.newPage();
                            }
                            const qreal bottom = page + 1 < tops.size()
                                                     ? tops[page + 1]
                                                     : tops[page] + writer.height();
                            const QRectF shown(0, tops[page], writer.width(), bottom - tops[page]);
                            DrawPagePart(painter, *copy, shown);
                        }
                    });
}

} // namespace vorselin::platform
