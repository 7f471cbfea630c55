// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// A square's layout on paper or in a picture, as the window shows it: its lines in the square's
// fixed-width face, the grid's line characters kept in the text (a PDF's text reads as the
// square's, to search, copy and read back) but unseen, their strokes drawn through their cells
// from edge to edge of each of the grid's lines instead, so that the grid joins on any device
// and face.

#include "report/BirthDate.h"
#include "report/RichDocument.h"
#include "report/SquareText.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <string>

class QPainter;
class QPaintDevice;

namespace vorselin::platform {

// The arms of a box-drawing character, from the middle of its cell to the cell's edges; 0 for
// any other character.
enum GridArm : unsigned { ArmLeft = 1, ArmRight = 2, ArmUp = 4, ArmDown = 8 };
unsigned GridArms(QChar c);

// The square's face: the report's size in fixed-width faces that hold every character of the
// text (Cyrillic, dashes, arrows, the box drawing), so that no glyph comes from a face of other
// widths.
QFont SquareFont();

// «Ворселин — квадрат — ДД.ММ.ГГГГ»: the square's printout and PDF, from the window or the
// command line alike.
QString SquarePageTitle(const vorselin::BirthDate& date);

// A square's text, one line an entry, without the line end after the last.
QStringList SquareTextLines(const std::string& text);

// What the square takes on device, in its pixels.
QSizeF SquareSize(const vorselin::SquareLayout& square, const QFont& font, QPaintDevice* device);

// The square drawn at the painter's origin in black, its grid as strokes, scaled down to fit
// area (the painter's units) where it would not.
void DrawSquare(QPainter& painter, const vorselin::SquareLayout& square, const QFont& font,
                const QSizeF& area);

// The square on one page of paper, with the report PDF's margins, the fonts embedded; title is
// the PDF's.
QByteArray SquarePdf(const vorselin::SquareLayout& square, const QString& title,
                     const PaperSize& paper);

// The square on white at scale times 96 dots to the inch, a margin of a character around it.
QImage SquareImage(const vorselin::SquareLayout& square, qreal scale);

} // namespace vorselin::platform
