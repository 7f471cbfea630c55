// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/SquareTable.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include <vector>

namespace vorselin::app {

namespace {

// Gives a screen reader a table of digits and sums over a grid that is drawn elsewhere as text.
// ShowLayout turns a layout into an FGrid through GridOf, then reports a model reset. Qt reaches
// the accessible table through TableFactory, and its cells hold no text of their own: they ask the
// widget's current grid at each call, so a new layout needs no new cells. The keyboard's position
// lives in the widget, and MoveTo changes it, repaints the frame and sends the focus event for the
// matching cell. Indexes, child order and counts must agree between cellAt, Children, childCount
// and the cells' own rowIndex and columnIndex.
constexpr int Side = 3;

// "Воля: 4".
QString SumHeader(const std::string& name, const std::string& sum) {
    return QString::fromStdString(name) + QStringLiteral(": ") + QString::fromStdString(sum);
}

} // namespace

SquareGrid GridOf(const vorselin::SquareLayout& layout) {
    SquareGrid grid;
    // An empty range means that the layout has no grid. The cells are copied all the same, so
    // readers must test Found before they use them.
    grid.Found = layout.GridEnd > layout.GridFirst;
    for (int row = 0; row < Side; ++row) {
        for (int column = 0; column < Side; ++column) {
            grid.Cells[row][column] = QString::fromStdString(layout.Cells[row][column]);
        }
    }
    for (const vorselin::SquareSum& sum : layout.Rows) {
        grid.RowHeaders << SumHeader(sum.Name, sum.Value);
    }
    for (const vorselin::SquareSum& sum : layout.Columns) {
        grid.ColumnHeaders << SumHeader(sum.Name, sum.Value);
    }
    // As beside the grid's corners, top first: 3-5-7, then 1-5-9.
    for (size_t i = layout.Diagonals.size(); i-- > 0;) {
        // The index is lowered in the loop's test, so two diagonals are taken as 1, then 0, and an
        // empty list ends at once without the unsigned index wrapping.
        const vorselin::SquareSum& sum = layout.Diagonals[i];
        // The digits go into the name part, before the colon: a name, "3-5-7" and "5" give "name
        // (3-5-7): 5".
        grid.Diagonals << SumHeader(sum.Name + " (" + sum.Digits + ")", sum.Value);
    }
    return grid;
}

namespace {

// Cells and table refer to each other, so the cell's methods that need the table's members are
// defined after both classes.
class TableAccessible;

// A cell of the table, or a row's or column's header.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    // The kind decides which position counts: a row's header uses only its row, a column's header
    // only its column, and the other one is passed as 0.
    enum Kind { Cell, RowHeader, ColumnHeader };
    CellAccessible(TableAccessible* table, Kind kind, int row, int column)
        : FTable(table), FKind(kind), FRow(row), FColumn(column) {}

    bool isValid() const override;
    // A cell has no QObject behind it, so Qt can't find or free it through one; the table
    // registers and deletes it by hand.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override {
        switch (FKind) {
        case RowHeader:
            return QAccessible::RowHeader;
        case ColumnHeader:
            return QAccessible::ColumnHeader;
        default:
            return QAccessible::Cell;
        }
    }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        // With two base classes, the cast moves the pointer to the table cell part; a bare this
        // returned as void* would point at the wrong base.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // The headers stand where the text shows the sums, after the last column and row.
    int columnIndex() const override { return FKind == RowHeader ? Side : FColumn; }
    int rowIndex() const override { return FKind == ColumnHeader ? Side : FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

  private:
    // Not owned: the table creates the cells and deletes them in its destructor, so the pointer
    // holds for a cell's whole life.
    TableAccessible* FTable;
    Kind FKind;
    int FRow;
    int FColumn;
};

// The table: the cells row by row are its children, then the rows' headers, then the
// columns'. The cells read the grid shown now, so they live as long as the table.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit TableAccessible(SquareTable* table) : QAccessibleWidget(table, QAccessible::Table) {
        for (int r = 0; r < Side; ++r) {
            for (int c = 0; c < Side; ++c) {
                // Filled row by row, which is what lets cellAt compute the place as row * Side +
                // column.
                FCells.push_back(Register(CellAccessible::Cell, r, c));
            }
        }
        for (int i = 0; i < Side; ++i) {
            FRowHeaders.push_back(Register(CellAccessible::RowHeader, i, 0));
        }
        for (int i = 0; i < Side; ++i) {
            FColumnHeaders.push_back(Register(CellAccessible::ColumnHeader, 0, i));
        }
    }
    ~TableAccessible() override {
        // Registered interfaces belong to Qt's cache, so they are deleted by their id there; a
        // plain delete would leave the cache an id that leads to freed memory.
        for (const auto* list : {&FCells, &FRowHeaders, &FColumnHeaders}) {
            for (CellAccessible* cell : *list) {
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
            }
        }
    }

    // The cast is sound because TableFactory builds this class only for an object that
    // qobject_cast has found to be a SquareTable.
    const SquareTable& Table() const { return *static_cast<const SquareTable*>(widget()); }
    const SquareGrid& Grid() const { return Table().Grid(); }
    // Headers count only as a full set of three. With fewer they are treated as absent, so an
    // index from 0 to 2 into the list stays in range.
    bool HasRowHeaders() const { return Grid().RowHeaders.size() == Side; }
    bool HasColumnHeaders() const { return Grid().ColumnHeaders.size() == Side; }
    CellAccessible* RowHeaderOf(int row) const { return FRowHeaders[row]; }
    CellAccessible* ColumnHeaderOf(int column) const { return FColumnHeaders[column]; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Other interface types go to the base class, so what QAccessibleWidget offers for a
        // widget is kept.
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override {
        if (!Grid().Found) {
            return 0;
        }
        // 9 without sums, 12 with one kind of header, 15 with both; it must equal the size of
        // Children().
        return Side * Side + (HasRowHeaders() ? Side : 0) + (HasColumnHeaders() ? Side : 0);
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<CellAccessible*> all = Children();
        // The index counts present children only: with column headers but no row headers, index 9
        // is the first column's header.
        return index >= 0 && index < qsizetype(all.size()) ? all[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<CellAccessible*> all = Children();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i] == child) {
                return int(i);
            }
        }
        // Also the answer for a header that exists as an object while the grid shown has no such
        // sums.
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Only the digit cells are tried, as the headers' rectangles have no area. A point in the
        // pixels left over by the division by three hits none.
        for (CellAccessible* cell : FCells) {
            if (cell->rect().contains(x, y)) {
                return cell;
            }
        }
        return nullptr;
    }

    // The cell that the keyboard is on, while the table has the focus.
    QAccessibleInterface* focusChild() const override {
        return Table().hasFocus() ? cellAt(Table().CurrentRow(), Table().CurrentColumn()) : nullptr;
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // A row's header is its last cell, after the digits, as the text shows it: a screen reader
    // that reads a whole row says the row's name and sum with it.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (!Grid().Found || row < 0 || column < 0) {
            return nullptr;
        }
        if (row < Side && column < Side) {
            // For example, row 1, column 2 is entry 1 * 3 + 2 = 5.
            return FCells[row * Side + column];
        }
        if (row < Side && column == Side && HasRowHeaders()) {
            return FRowHeaders[row];
        }
        if (row == Side && column < Side && HasColumnHeaders()) {
            return FColumnHeaders[column];
        }
        // Reached for absent headers, for indexes past the headers, and for the corner at row 3,
        // column 3, where a header row and a header column would meet.
        return nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        // The range test matters since columnCount may be 4: column 3, which holds the rows'
        // headers, has no description.
        return HasColumnHeaders() && column >= 0 && column < Side ? Grid().ColumnHeaders[column]
                                                                  : QString();
    }
    QString rowDescription(int row) const override {
        return HasRowHeaders() && row >= 0 && row < Side ? Grid().RowHeaders[row] : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    // The rows' headers add a column, just as the columns' headers add a row to rowCount, so a
    // reader stepping through the indexes reaches them.
    int columnCount() const override { return Grid().Found ? Side + (HasRowHeaders() ? 1 : 0) : 0; }
    int rowCount() const override { return Grid().Found ? Side + (HasColumnHeaders() ? 1 : 0) : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

  private:
    CellAccessible* Register(CellAccessible::Kind kind, int row, int column) {
        auto* cell = new CellAccessible(this, kind, row, column);
        // Registration gives the cell the id by which accessibility events name it, and hands it
        // to the cache from which the destructor removes it.
        QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    std::vector<CellAccessible*> Children() const {
        if (!Grid().Found) {
            return {};
        }
        // A copy of the pointers, extended in the order cells, row headers, column headers; child
        // and indexOfChild both rely on this order.
        std::vector<CellAccessible*> all = FCells;
        if (HasRowHeaders()) {
            all.insert(all.end(), FRowHeaders.begin(), FRowHeaders.end());
        }
        if (HasColumnHeaders()) {
            all.insert(all.end(), FColumnHeaders.begin(), FColumnHeaders.end());
        }
        return all;
    }

    std::vector<CellAccessible*> FCells;
    std::vector<CellAccessible*> FRowHeaders;
    std::vector<CellAccessible*> FColumnHeaders;
};

QAccessible::State CellAccessible::state() const {
    QAccessible::State s;
    s.readOnly = true;
    // Headers are never focusable, since the arrows stay within the digits. The focus test agrees
    // with the table's focusChild.
    if (FKind == Cell) {
        s.focusable = true;
        const SquareTable& table = FTable->Table();
        s.focused =
            table.hasFocus() && table.CurrentRow() == FRow && table.CurrentColumn() == FColumn;
    }
    return s;
}

bool CellAccessible::isValid() const {
    // The cells are usable just as long as the table's widget is there.
    return FTable->isValid();
}

QAccessibleInterface* CellAccessible::parent() const {
    return FTable;
}

QAccessibleInterface* CellAccessible::table() const {
    return FTable;
}

QString CellAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) {
        return {};
    }
    const SquareGrid& grid = FTable->Grid();
    switch (FKind) {
    case RowHeader:
        // Going through the description methods brings their checks along: a header absent from
        // the grid shown gives an empty text.
        return FTable->rowDescription(FRow);
    case ColumnHeader:
        return FTable->columnDescription(FColumn);
    default:
        return grid.Found ? grid.Cells[FRow][FColumn] : QString();
    }
}

QRect CellAccessible::rect() const {
    // The table lies over the grid, its rows and columns of one size.
    const QRect all = FTable->rect();
    // In a table of 300 x 150 at (10, 20) a cell is 100 x 50, so row 1, column 2 starts at (210,
    // 70).
    const int w = all.width() / Side;
    const int h = all.height() / Side;
    switch (FKind) {
    case RowHeader:
        // A QRect's right() is its last pixel inside, so + 1 is the first one past the table. The
        // width of 0 marks a place without covering anything.
        return {all.right() + 1, all.top() + FRow * h, 0, h};
    case ColumnHeader:
        return {all.left() + FColumn * w, all.bottom() + 1, w, 0};
    default:
        return {all.left() + FColumn * w, all.top() + FRow * h, w, h};
    }
}

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
    // Only digit cells have headers; a header returns none, not itself.
    if (FKind != Cell || !FTable->HasColumnHeaders()) {
        return {};
    }
    return {FTable->ColumnHeaderOf(FColumn)};
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const {
    if (FKind != Cell || !FTable->HasRowHeaders()) {
        return {};
    }
    return {FTable->RowHeaderOf(FRow)};
}

QAccessibleInterface* TableFactory(const QString& className, QObject* object) {
    auto* table = qobject_cast<SquareTable*>(object);
    // Qt asks factories with the names of an object's class and its base classes in turn; null for
    // another name leaves that request to others.
    return table != nullptr && className == QLatin1String(SquareTable::staticMetaObject.className())
               ? new TableAccessible(table)
               : nullptr;
}

} // namespace

SquareTable::SquareTable(QWidget* parent) : QWidget(parent) {
    // The static's initializer runs once, so further tables don't install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&TableFactory);
        return true;
    }();
    (void)installed;
    // Clicks and drags pass to the widget underneath, where the text is selected.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Reached by Tab after the text, the arrows go from cell to cell.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Квадрат цифр"));
}

void SquareTable::MoveTo(int row, int column) {
    // Clamping stops at the edges: Right in column 2 stays in column 2 and doesn't wrap to the
    // next row. It also keeps the position valid for cellAt.
    FRow = std::clamp(row, 0, Side - 1);
    FColumn = std::clamp(column, 0, Side - 1);
    update();
    // The position is kept even without focus, but a focus event then would draw a reader away
    // from where the user is.
    if (!hasFocus() || !FGrid.Found) {
        return;
    }
    // The cell is spoken with its row's and column's headers.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    if (table == nullptr || table->tableInterface() == nullptr) {
        return;
    }
    if (QAccessibleInterface* cell = table->tableInterface()->cellAt(FRow, FColumn)) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void SquareTable::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is let through, as arrows from the numeric keypad carry it. With Shift, Ctrl
    // or Alt the key isn't a move and goes to the base class.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        MoveTo(FRow, FColumn - 1);
        break;
    case Qt::Key_Right:
        MoveTo(FRow, FColumn + 1);
        break;
    case Qt::Key_Up:
        MoveTo(FRow - 1, FColumn);
        break;
    case Qt::Key_Down:
        MoveTo(FRow + 1, FColumn);
        break;
    case Qt::Key_Home:
        MoveTo(FRow, 0);
        break;
    case Qt::Key_End:
        MoveTo(FRow, Side - 1);
        break;
    default:
        // Keys not handled here go to QWidget, which ignores them so that they can reach the
        // parent.
        QWidget::keyPressEvent(event);
    }
}

void SquareTable::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // After the table's own focus event: the cell is where the reader lands.
    QTimer::singleShot(0, this, [this] { MoveTo(FRow, FColumn); });
}

void SquareTable::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Without the focus paintEvent draws nothing, so this repaint removes the frame.
    update();
}

void SquareTable::paintEvent(QPaintEvent*) {
    if (!hasFocus() || !FGrid.Found) {
        return;
    }
    // The cell under the keyboard, framed in the highlight colour, inside the grid's lines.
    const int w = width() / Side;
    const int h = height() / Side;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // The inset of 2 leaves room for the 2 pixel pen: at 300 x 150, row 1, column 2 gives a 96 x
    // 46 frame at (202, 52).
    painter.drawRect(QRect(FColumn * w + 2, FRow * h + 2, w - 4, h - 4));
}

void SquareTable::ShowLayout(const vorselin::SquareLayout& layout) {
    // Replaced before the event below, because a reader that responds to it reads the cells from
    // here. The keyboard's row and column stay as they were.
    FGrid = GridOf(layout);
    QString description = FGrid.RowHeaders.isEmpty()
                              ? QStringLiteral("Три строки и три столбца цифр даты")
                              : QStringLiteral("Три строки и три столбца цифр даты, у строк и "
                                               "столбцов их суммы");
    // The diagonals have no row or column: they are in the name, which a screen reader says as
    // the table is reached (it leaves a table's description unsaid).
    QString name = QStringLiteral("Квадрат цифр");
    if (!FGrid.Diagonals.isEmpty()) {
        const QString diagonals =
            QStringLiteral("диагонали: ") + FGrid.Diagonals.join(QStringLiteral(", "));
        name += QStringLiteral("; ") + diagonals;
        description += QStringLiteral("; ") + diagonals;
    }
    setAccessibleName(name);
    setAccessibleDescription(description);
    // A reset, not a change of single cells: the grid or its headers may have come or gone, and
    // the row, column and child counts with them.
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

} // namespace vorselin::app
