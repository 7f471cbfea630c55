// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "report/SquareText.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

namespace vorselin::app {

// The 3 x 3 grid of a square as the core lays it out: the cells as shown ("111", "—"), and
// where the grid has them, the rows' and columns' sums with their names.
struct SquareGrid {
    std::array<std::array<QString, 3>, 3> Cells;
    // "Воля: 4", one a row; empty where the grid has no sums.
    QStringList RowHeaders;
    // "Духовность: 6", one a column; empty where the grid has no sums.
    QStringList ColumnHeaders;
    // "Темперамент (3-5-7): 5", as beside the grid's corners; empty where it has none.
    QStringList Diagonals;
    bool Found = false;
};

// The grid of a square's layout, its headers as the text beside the grid reads.
SquareGrid GridOf(const vorselin::SquareLayout& layout);

// The grid of a square's text to assistive technology, as a table of rows, columns and cells
// with their headers. It takes no mouse, and draws only the frame of the keyboard's cell: the
// text under it stays what is seen, selected and copied; it lies over the drawn grid so that a
// screen reader's review and a magnifier find the table where the grid is. Tab reaches it after
// the text, and the arrows go from cell to cell, each told with its row's and column's sums.
class SquareTable : public QWidget {
    Q_OBJECT
  public:
    explicit SquareTable(QWidget* parent);

    // The grid of the new square; tells assistive technology that the table changed.
    void ShowLayout(const vorselin::SquareLayout& layout);
    const SquareGrid& Grid() const { return FGrid; }
    // The cell that the keyboard is on.
    int CurrentRow() const { return FRow; }
    int CurrentColumn() const { return FColumn; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void MoveTo(int row, int column);

    SquareGrid FGrid;
    int FRow = 0;
    int FColumn = 0;
};

} // namespace vorselin::app
