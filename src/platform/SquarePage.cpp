// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/SquarePage.h"

#include "platform/ReportDocument.h"
#include "platform/ReportFormats.h"
#include "platform/Utf8Text.h"
#include "report/DateText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace vorselin::platform {

namespace {

// The device's pixels to a pixel of the screen at 96 to the inch: one stroke is as wide.
qreal DeviceScale(const QPaintDevice* device) {
    // No device counts as the screen, a factor of 1; at 1200 dots to the inch the factor is 12.5.
    return device != nullptr ? device->logicalDpiX() / 96.0 : 1.0;
}

// Whether line i of the square draws its grid, whose characters become strokes; elsewhere a
// box-drawing character is text like any other.
bool InGrid(const vorselin::SquareLayout& square, size_t i) {
    // The range is half-open: GridEnd is the first line after the grid, and equal bounds mean no
    // grid.
    return i >= square.GridFirst && i < square.GridEnd;
}

// Each line laid out on one unwrapped line of its own, the grid's characters unseen.
std::vector<std::unique_ptr<QTextLayout>> Layouts(const vorselin::SquareLayout& square,
                                                  const QFont& font, QPaintDevice* device) {
    // A QTextLayout can be neither copied nor moved, so the vector holds each through a pointer.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    // A transparent character still takes its width and stays in the text, so the cells that
    // DrawSquare measures keep their places.
    QTextCharFormat hidden;
    hidden.setForeground(Qt::transparent);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    for (size_t l = 0; l < square.Lines.size(); ++l) {
        const QString text = FromUtf8(square.Lines[l]);
        auto layout = std::make_unique<QTextLayout>(text, font, device);
        layout->setTextOption(option);
        QList<QTextLayout::FormatRange> formats;
        // InGrid is tested first, so a line outside the grid gets no hidden ranges and shows its
        // box-drawing characters as glyphs.
        for (int i = 0; InGrid(square, l) && i < text.size(); ++i) {
            if (GridArms(text[i]) != 0) {
                formats.append({i, 1, hidden});
            }
        }
        layout->setFormats(formats);
        layout->beginLayout();
        // The line is given no width, so endLayout lets it take the whole text; Size and
        // DrawSquare can therefore read lineAt(0) alone. An empty text gets a line too, with a
        // height.
        layout->createLine();
        layout->endLayout();
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

// The widest line's width and the lines' heights together.
QSizeF Size(const std::vector<std::unique_ptr<QTextLayout>>& layouts) {
    QSizeF size;
    for (const auto& layout : layouts) {
        const QTextLine line = layout->lineAt(0);
        size.setWidth(std::max(size.width(), line.naturalTextWidth()));
        size.setHeight(size.height() + line.height());
    }
    return size;
}

} // namespace

unsigned GridArms(QChar c) {
    // The arms are bits to be combined: '├' gives 4 + 8 + 2 = 14 and '┼' gives 15. Layouts hides
    // exactly the characters for which this is not 0, and DrawSquare strokes the same ones, so a
    // character added here is handled in both.
    switch (c.unicode()) {
    case u'─':
        return ArmLeft | ArmRight;
    case u'│':
        return ArmUp | ArmDown;
    case u'┌':
        return ArmRight | ArmDown;
    case u'┐':
        return ArmLeft | ArmDown;
    case u'└':
        return ArmUp | ArmRight;
    case u'┘':
        return ArmUp | ArmLeft;
    case u'├':
        return ArmUp | ArmDown | ArmRight;
    case u'┤':
        return ArmUp | ArmDown | ArmLeft;
    case u'┬':
        return ArmLeft | ArmRight | ArmDown;
    case u'┴':
        return ArmLeft | ArmRight | ArmUp;
    case u'┼':
        return ArmLeft | ArmRight | ArmUp | ArmDown;
    default:
        return 0;
    }
}

QFont SquareFont() {
    // Starting from the report's font keeps its point size; setFamilies then replaces its family
    // with the two listed, tried in order.
    QFont font = ReportFont();
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QString SquarePageTitle(const vorselin::BirthDate& date) {
    return FromUtf8("Ворселин — квадрат — " + vorselin::DateRecord(date));
}

QStringList SquareTextLines(const std::string& text) {
    QStringList lines = FromUtf8(text).split(QLatin1Char('\n'));
    // Splitting "a\nb\n" gives "a", "b" and an empty entry, which goes. Just one is removed, so
    // blank lines before the last line end stay; an empty text gives an empty list.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QSizeF SquareSize(const vorselin::SquareLayout& square, const QFont& font, QPaintDevice* device) {
    // Measures through the same two steps as DrawSquare, so for the same font and device
    // resolution both arrive at the same size.
    return Size(Layouts(square, font, device));
}

void DrawSquare(QPainter& painter, const vorselin::SquareLayout& square, const QFont& font,
                const QSizeF& area) {
    QPaintDevice* device = painter.device();
    const std::vector<std::unique_ptr<QTextLayout>> layouts = Layouts(square, font, device);
    const QSizeF size = Size(layouts);
    // The 1.0 in the list means the square is shrunk but never enlarged. 500 by 600 in an area of
    // 400 by 900 gives 0.8 and 1.5, so 0.8 is used on both axes. A size not above zero is not
    // divided by.
    const qreal scale = std::min({1.0, size.width() > 0 ? area.width() / size.width() : 1.0,
                                  size.height() > 0 ? area.height() / size.height() : 1.0});
    // The caller's transform, pen and render hints come back with the restore at the end.
    painter.save();
    painter.scale(scale, scale);
    // A flat cap ends a stroke exactly at its end point, so it does not stick out past the cell's
    // edge. The pen's width is scaled together with the text.
    painter.setPen(QPen(Qt::black, DeviceScale(device), Qt::SolidLine, Qt::FlatCap));
    painter.setRenderHint(QPainter::Antialiasing, false);
    qreal top = 0;
    for (size_t l = 0; l < layouts.size(); ++l) {
        const QTextLayout& layout = *layouts[l];
        const QTextLine line = layout.lineAt(0);
        layout.draw(&painter, QPointF(0, top));
        // Each stroke from the middle of its cell to the cell's edge; a vertical one from the top
        // of its line to the next line's top, so that the strokes of two lines meet.
        const QString text = layout.text();
        const qreal middle = top + line.height() / 2;
        const qreal bottom = top + line.height();
        // The index counts UTF-16 units, as cursorToX does; each grid character is one unit.
        for (int i = 0; InGrid(square, l) && i < text.size(); ++i) {
            const unsigned arms = GridArms(text[i]);
            if (arms == 0) {
                continue;
            }
            // The cell's edges come from the layout itself, not from an assumed character width.
            // Neighbours share the edge at i + 1, so a right arm ends where the next cell's left
            // arm begins. With edges 24 and 32 the centre is 28, and '┐' runs from 24 to 28 and
            // then down.
            const qreal x1 = line.cursorToX(i);
            const qreal x2 = line.cursorToX(i + 1);
            const qreal centre = (x1 + x2) / 2;
            if (arms & ArmLeft) {
                painter.drawLine(QPointF(x1, middle), QPointF(centre, middle));
            }
            if (arms & ArmRight) {
                painter.drawLine(QPointF(centre, middle), QPointF(x2, middle));
            }
            if (arms & ArmUp) {
                painter.drawLine(QPointF(centre, top), QPointF(centre, middle));
            }
            if (arms & ArmDown) {
                painter.drawLine(QPointF(centre, middle), QPointF(centre, bottom));
            }
        }
        // The next line starts at the very value where this line's down strokes ended; any gap or
        // rounding here would break the verticals.
        top = bottom;
    }
    painter.restore();
}

QByteArray SquarePdf(const vorselin::SquareLayout& square, const QString& title,
                     const PaperSize& paper) {
    return PaperPdf(title, paper, [&square](QPdfWriter& writer) {
        // The painter lives inside the callback, so its painting on the writer has ended by the
        // time the callback returns.
        QPainter painter(&writer);
        DrawSquare(painter, square, SquareFont(), QSizeF(writer.width(), writer.height()));
    });
}

QImage SquareImage(const vorselin::SquareLayout& square, qreal scale) {
    const QFont font = SquareFont();
    // Laid out at the picture's own resolution, so that its fonts are hinted for it.
    const int dotsPerMeter = qRound(96 * scale / 0.0254);
    // This one-pixel image serves only as a device to measure on: the final size depends on the
    // text's size at this resolution. At scale 1 that is 96 / 0.0254, rounded to 3780 dots per
    // metre.
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    const QSizeF text = SquareSize(square, font, &image);
    const qreal margin = QFontMetricsF(font, &image).averageCharWidth();
    image = QImage(QSizeF(text.width() + 2 * margin, text.height() + 2 * margin).toSize(),
                   QImage::Format_RGB32);
    // The new image starts with a default resolution. It must be set again before drawing, or
    // DrawSquare would lay the text out at another size than the one measured.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds uninitialised pixels, so the whole page is painted before anything is
    // drawn on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(margin, margin);
    // The area is the measured size itself, so the fit factor is 1 and the text is not rescaled.
    DrawSquare(painter, square, font, text);
    return image;
}

} // namespace vorselin::platform
