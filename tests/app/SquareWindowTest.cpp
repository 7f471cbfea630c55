// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "../platform/PdfReadBack.h"
#include "app/SquareTable.h"
#include "app/SquareWindow.h"
#include "platform/LocalePaper.h"
#include "platform/SquarePage.h"
#include "report/BirthNumbers.h"
#include "report/ClassicalNumbers.h"
#include "report/SquareText.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtMath>

namespace {

using namespace testsupport;
using namespace vorselin::app;

QString Text(const vorselin::BirthDate& date) {
    return QString::fromStdString(vorselin::SquareText(date));
}

class SquareWindowTest : public WidgetTest {
  protected:
    void Calculate(const QString& text) {
        TypeDateAndEnter(text);
        form.NewReport();
    }
    // The menu command, as a click on it gives it.
    SquareWindow* Open() {
        form.Action(MenuItem::Square)->trigger();
        return form.Square();
    }

    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
};

TEST_F(SquareWindowTest, OpensBesideTheReportWithTheWholeTextInFixedPitch) {
    form.show();
    Calculate("29.12.1975");
    ASSERT_TRUE(form.Action(MenuItem::Square)->isEnabled());
    SquareWindow* square = Open();
    ASSERT_NE(square, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(square));

    EXPECT_EQ(square->windowTitle(), QStringLiteral("Квадрат — 29.12.1975"));
    EXPECT_EQ(square->SquareView()->toPlainText() + '\n', Text({29, 12, 1975}));
    // Not modal: the report's window goes on taking commands.
    EXPECT_FALSE(square->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(square->SquareView()->isReadOnly());
    EXPECT_FALSE(square->accessibleName().isEmpty());
    EXPECT_FALSE(square->SquareView()->accessibleName().isEmpty());

    // The grid is drawn in characters: every line of it just as wide in the face used.
    const QFont font = square->SquareView()->font();
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
    EXPECT_EQ(square->SquareView()->lineWrapMode(), QPlainTextEdit::NoWrap);
    const QStringList lines = square->SquareView()->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 23);
    const QFontMetrics metrics(font);
    const int gridWidth = metrics.horizontalAdvance(lines[12]);
    for (int i = 13; i <= 18; ++i) {
        // A row without the sum and name that follow it.
        const qsizetype lastBar = lines[i].lastIndexOf(QStringLiteral("│"));
        const QString grid = lastBar < 0 ? lines[i] : lines[i].left(lastBar + 1);
        EXPECT_EQ(metrics.horizontalAdvance(grid), gridWidth) << lines[i].toStdString();
    }

    // Sized to its text, within the screen.
    EXPECT_EQ(square->SquareView()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(square->SquareView()->verticalScrollBar()->maximum(), 0);
    const QRect available = square->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(square->geometry())) << available.width();

    // Once made, the command brings the same window back.
    square->close();
    EXPECT_EQ(Open(), square);
    EXPECT_TRUE(square->isVisible());
}

TEST_F(SquareWindowTest, FollowsEveryNewReportOpenOrClosed) {
    Calculate("29.12.1975");
    SquareWindow* square = Open();
    ASSERT_NE(square, nullptr);
    square->SquareView()->selectAll();

    Calculate("09.09.1999");
    EXPECT_EQ(square->windowTitle(), QStringLiteral("Квадрат — 09.09.1999"));
    EXPECT_EQ(square->SquareView()->toPlainText() + '\n', Text({9, 9, 1999}));
    EXPECT_FALSE(square->SquareView()->textCursor().hasSelection());
    EXPECT_TRUE(square->isVisible());

    // A cancelled calculation keeps the report and so the square.
    PressEscape();
    form.NewReport();
    EXPECT_EQ(square->windowTitle(), QStringLiteral("Квадрат — 09.09.1999"));

    // Closed with Esc, it is still given the next report's date.
    QTest::keyClick(square->SquareView(), Qt::Key_Escape);
    EXPECT_FALSE(square->isVisible());
    Calculate("4.1.2000");
    EXPECT_EQ(Open(), square);
    EXPECT_EQ(square->windowTitle(), QStringLiteral("Квадрат — 04.01.2000"));
    EXPECT_EQ(square->SquareView()->toPlainText() + '\n', Text({4, 1, 2000}));
}

TEST_F(SquareWindowTest, SelectedTextAndTheWholeTextAreCopied) {
    Calculate("01.01.1998");
    SquareWindow* square = Open();
    ASSERT_NE(square, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(square));
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString whole = Text({1, 1, 1998});

    // The keyboard: the first line by Shift+End, then all of it.
    clipboard->clear();
    QTest::keyClick(square->SquareView(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(square->SquareView(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("Квадрат — 01.01.1998"));
    QTest::keyClick(square->SquareView(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(square->SquareView(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text() + '\n', whole);

    // The button copies everything, whatever is selected; read-only, the text stays.
    QTextCursor some = square->SquareView()->textCursor();
    some.setPosition(3);
    square->SquareView()->setTextCursor(some);
    clipboard->clear();
    QTest::mouseClick(square->CopyButton(), Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), whole);
    QTest::keyClick(square->SquareView(), Qt::Key_X, Qt::ControlModifier);
    QTest::keyClicks(square->SquareView(), QStringLiteral("abc"));
    EXPECT_EQ(square->SquareView()->toPlainText() + '\n', whole);

    QTest::mouseClick(square->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(square->isVisible());
}

// The classical square, which other tools show, in a second tab labelled so, in the same form
// and just as fully in sight; the copy button copies the tab shown.
TEST_F(SquareWindowTest, ShowsTheClassicalSquareInASecondTab) {
    form.show();
    Calculate("08.02.2001");
    SquareWindow* square = Open();
    ASSERT_NE(square, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(square));
    QTabWidget* tabs = square->Tabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("По книге"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Классический"));
    EXPECT_EQ(tabs->currentWidget(), square->SquareView());
    EXPECT_EQ(square->ClassicalView()->toPlainText() + '\n',
              QString::fromStdString(vorselin::ClassicalSquareText({8, 2, 2001})));

    // Ctrl+Tab from the text, as in any window with tabs.
    QTest::keyClick(square->SquareView(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    QApplication::processEvents();
    QPlainTextEdit* classical = square->ClassicalView();
    EXPECT_TRUE(classical->hasFocus());
    EXPECT_TRUE(classical->isReadOnly());
    EXPECT_EQ(classical->font(), square->SquareView()->font());
    EXPECT_EQ(classical->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(classical->verticalScrollBar()->maximum(), 0);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QTest::mouseClick(square->CopyButton(), Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), classical->toPlainText() + '\n');

    // A new report changes both tabs, and the one shown stays.
    Calculate("29.12.1975");
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(classical->toPlainText() + '\n',
              QString::fromStdString(vorselin::ClassicalSquareText({29, 12, 1975})));
    EXPECT_EQ(square->SquareView()->toPlainText() + '\n', Text({29, 12, 1975}));
}

// The window is sized from the face the view really has, whatever face that is: all of the text
// in sight, no scroll bar, and not much room to spare. The grid is lines drawn through the cells
// of its characters, unbroken from its top to its bottom.
class SquareFace : public SquareWindowTest, public ::testing::WithParamInterface<QFont> {};

TEST_P(SquareFace, WindowFitsTheTextAndTheGridIsUnbroken) {
    if (QFontInfo(GetParam()).family() != GetParam().family()) {
        GTEST_SKIP() << GetParam().family().toStdString() << " is not installed";
    }
    SquareWindow square(&form);
    square.SquareView()->setFont(GetParam());
    square.ShowBirthDate({29, 12, 1975});
    square.Present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&square));
    QPlainTextEdit* view = square.SquareView();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    const QFontMetrics metrics(GetParam());
    int widest = 0;
    for (const QString& line : view->toPlainText().split('\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    EXPECT_LT(view->viewport()->width(), widest + 4 * metrics.averageCharWidth());

    // The column of the grid's left edge, dark in every row from the grid's top to its bottom.
    const QTextBlock top = view->document()->findBlockByNumber(12);
    const QTextBlock bottom = view->document()->findBlockByNumber(18);
    ASSERT_TRUE(top.text().startsWith(QStringLiteral("┌")));
    ASSERT_TRUE(bottom.text().startsWith(QStringLiteral("└")));
    QTextCursor at(view->document());
    at.setPosition(top.position());
    const QRect first = view->cursorRect(at);
    at.setPosition(top.position() + 1);
    const int x = (first.left() + view->cursorRect(at).left()) / 2;
    at.setPosition(bottom.position());
    const QRect last = view->cursorRect(at);
    const QImage shot = view->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // The line's own column, wherever rounding put it near the cell's middle.
    int gaps = INT_MAX;
    for (int dx = -2; dx <= 2; ++dx) {
        int light = 0;
        for (int y = first.center().y() + 2; y <= last.center().y() - 2; ++y) {
            light += qGray(shot.pixel(qFloor((x + dx) * ratio), qFloor(y * ratio))) > 128 ? 1 : 0;
        }
        gaps = std::min(gaps, light);
    }
    EXPECT_EQ(gaps, 0) << "light pixels in the grid's left line";
}

// The table a screen reader finds in a view of the square, from the view down.
QAccessibleInterface* TableIn(QWidget* view) {
    QAccessibleInterface* viewFace = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; viewFace != nullptr && i < viewFace->childCount(); ++i) {
        QAccessibleInterface* child = viewFace->child(i);
        if (child != nullptr && child->role() == QAccessible::Table) {
            return child;
        }
    }
    return nullptr;
}

QString CellText(QAccessibleTableInterface* table, int row, int column) {
    QAccessibleInterface* cell = table->cellAt(row, column);
    return cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("(none)");
}

// A sum as the grid writes it, with a minus sign.
QString Signed(int n) {
    return n < 0 ? QStringLiteral("−") + QString::number(-n) : QString::number(n);
}

QString HeaderOf(QAccessibleInterface* cell, bool row) {
    QAccessibleTableCellInterface* c = cell->tableCellInterface();
    const QList<QAccessibleInterface*> headers = row ? c->rowHeaderCells() : c->columnHeaderCells();
    return headers.size() == 1 ? headers[0]->text(QAccessible::Name) : QString();
}

// Both tabs' grids are tables of three rows and three columns whose cells are the digits
// shown, with the rows' and columns' sums and their names as headers after them. A new
// report's date changes the cells. The text itself stays as it is.
TEST_F(SquareWindowTest, GridsAreTablesToScreenReaders) {
    form.show();
    // A plain date, one with a negative third number, one with zeros.
    for (const vorselin::BirthDate date :
         {vorselin::BirthDate{29, 12, 1975}, vorselin::BirthDate{9, 1, 2000},
          vorselin::BirthDate{10, 10, 2010}}) {
        const QString shown = QStringLiteral("%1.%2.%3")
                                  .arg(date.Day, 2, 10, QLatin1Char('0'))
                                  .arg(date.Month, 2, 10, QLatin1Char('0'))
                                  .arg(date.Year);
        SCOPED_TRACE(shown.toStdString());
        Calculate(shown);
        SquareWindow* square = Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(square));
        EXPECT_EQ(square->SquareView()->toPlainText() + '\n', Text(date));

        vorselin::BirthNumbers numbers;
        vorselin::DigitSquare book;
        vorselin::ComputeBirthNumbers(date, numbers, book);
        const vorselin::ClassicalNumbers classical = vorselin::ComputeClassicalNumbers(date);
        const int digits[3][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}};
        for (const bool isBook : {true, false}) {
            QAccessibleInterface* face =
                TableIn(isBook ? square->SquareView() : square->ClassicalView());
            ASSERT_NE(face, nullptr);
            QAccessibleTableInterface* table = face->tableInterface();
            ASSERT_NE(table, nullptr);
            // The sums' headers after the digits, where the text shows them.
            EXPECT_EQ(table->rowCount(), 4);
            EXPECT_EQ(table->columnCount(), 4);
            EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
            const auto& counts = isBook ? book.DigitCounts : classical.DigitCounts;
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    const int digit = digits[r][c];
                    EXPECT_EQ(CellText(table, r, c),
                              QString::fromStdString(vorselin::SquareCell(digit, counts[digit])))
                        << "row " << r << " column " << c;
                    QAccessibleInterface* cell = table->cellAt(r, c);
                    ASSERT_NE(cell, nullptr);
                    EXPECT_EQ(cell->role(), QAccessible::Cell);
                    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), r);
                    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), c);
                    EXPECT_EQ(face->indexOfChild(cell), r * 3 + c);
                    // Both grids have their sums beside the rows and under the columns.
                    const int32_t rowSum = isBook ? book.LineSums[r] : classical.LineSums[r];
                    const int32_t columnSum =
                        isBook ? book.LineSums[3 + c] : classical.LineSums[3 + c];
                    EXPECT_TRUE(
                        HeaderOf(cell, true).endsWith(QStringLiteral(": ") + Signed(rowSum)));
                    EXPECT_TRUE(
                        HeaderOf(cell, false).endsWith(QStringLiteral(": ") + Signed(columnSum)));
                    if (!isBook) {
                        EXPECT_TRUE(
                            HeaderOf(cell, true)
                                .startsWith(QString::fromUtf8(vorselin::ClassicalLines[r].Name)));
                        EXPECT_TRUE(HeaderOf(cell, false)
                                        .startsWith(QString::fromUtf8(
                                            vorselin::ClassicalLines[3 + c].Name)));
                    }
                }
            }
            // Over the grid drawn, inside the view's text area.
            const QRect viewport(square->SquareView()->viewport()->mapToGlobal(QPoint(0, 0)),
                                 square->SquareView()->viewport()->size());
            if (isBook) {
                EXPECT_TRUE(viewport.contains(face->rect())) << face->rect().x();
                EXPECT_FALSE(face->rect().isEmpty());
            }
        }
    }
    QAccessibleTableInterface* table = TableIn(form.Square()->SquareView())->tableInterface();
    EXPECT_EQ(table->rowDescription(0), QStringLiteral("Воля: 3"));
    EXPECT_EQ(table->columnDescription(2), QStringLiteral("Приобр. знан.: 0"));
    // A whole row read cell by cell ends in its header; a column's ends in its header too.
    EXPECT_EQ(table->cellAt(0, 3)->role(), QAccessible::RowHeader);
    EXPECT_EQ(table->cellAt(0, 3)->text(QAccessible::Name), QStringLiteral("Воля: 3"));
    EXPECT_EQ(table->cellAt(3, 2)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(table->cellAt(3, 2)->tableCellInterface()->rowIndex(), 3);
    EXPECT_EQ(table->cellAt(3, 3), nullptr);
    // The text's description pairs each sum with its name, which the text's lines do not.
    EXPECT_TRUE(form.Square()->SquareView()->accessibleDescription().endsWith(
        QStringLiteral("столбцы: Духовность: 5, Практичность: 2, Приобр. знан.: 0")))
        << form.Square()->SquareView()->accessibleDescription().toStdString();
    // The classical diagonals, which have no row or column, in the table's name, which a
    // screen reader says.
    EXPECT_EQ(
        TableIn(form.Square()->ClassicalView())->text(QAccessible::Name),
        QStringLiteral("Квадрат цифр; диагонали: Темперамент (3-5-7): 4, Духовность (1-5-9): 5"));
}

// Each tab printed through the print dialog to a PDF file, with the margins the user sets
// there, and saved through the save dialog as each type: all of them read back as the tab
// shows it, the PDF the command line's page.
TEST_F(SquareWindowTest, PrintsAndSavesTheTabShownAsItReads) {
    if (const QString missing = pdfreadback::MissingTools(); !missing.isEmpty()) {
        GTEST_SKIP() << missing.toStdString();
    }
    QTemporaryDir dir;
    form.show();
    Calculate("08.02.2001");
    SquareWindow* square = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(square));
    EXPECT_TRUE(square->PrintButton()->isVisible());
    EXPECT_TRUE(square->SaveButton()->isVisible());
    const vorselin::BirthDate date{8, 2, 2001};
    const QString title = QStringLiteral("Ворселин — квадрат — 08.02.2001");
    for (const bool classical : {false, true}) {
        SCOPED_TRACE(classical ? "classical" : "book");
        square->Tabs()->setCurrentIndex(classical ? 1 : 0);
        const std::string text =
            classical ? vorselin::ClassicalSquareText(date) : vorselin::SquareText(date);
        const QStringList lines = vorselin::platform::SquareTextLines(text);
        ASSERT_EQ(static_cast<QPlainTextEdit*>(square->Tabs()->currentWidget())
                      ->toPlainText()
                      .split(QLatin1Char('\n')),
                  lines);
        const vorselin::SquareLayout layout = square->ShownLayout();

        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        QString offeredFile;
        WhenModal<QPrintDialog>([printed, &offeredFile](QPrintDialog& d) {
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(printers, nullptr);
            ASSERT_NE(file, nullptr);
            EXPECT_NE(d.findChild<QPushButton*>(QStringLiteral("previewButton")), nullptr);
            offeredFile = QFileInfo(file->text()).fileName();
            printers->setCurrentIndex(printers->count() - 1);
            file->setText(printed);
            d.printer()->setPageMargins(QMarginsF(25, 20, 25, 20), QPageLayout::Millimeter);
            d.accept();
        });
        square->PrintButton()->click();
        EXPECT_EQ(offeredFile, classical
                                   ? QStringLiteral("Ворселин классический квадрат 08.02.2001.pdf")
                                   : QStringLiteral("Ворселин квадрат 08.02.2001.pdf"));
        EXPECT_EQ(pdfreadback::Lines(printed), pdfreadback::NonEmptySimplified(lines));
        EXPECT_EQ(pdfreadback::Info(printed, QStringLiteral("Title")), title);
        const std::vector<pdfreadback::Page> pages = pdfreadback::Pages(printed);
        ASSERT_EQ(pages.size(), 1u);
        qreal left = 1e9;
        for (const pdfreadback::Word& word : pages.front().Words) {
            left = std::min(left, word.Box.left());
        }
        EXPECT_NEAR(left, 25.0 * 72.0 / 25.4, 1.0);

        struct Saved {
            int Entry; // in the dialog's list: PDF, UTF-8 text, PNG
            QString Name;
        };
        QStringList offered;
        const QString stem = classical ? QStringLiteral("classical") : QStringLiteral("book");
        for (const Saved& saved :
             {Saved{0, QStringLiteral(".pdf")}, Saved{1, QStringLiteral(".txt")},
              Saved{2, QStringLiteral(".png")}}) {
            const QString path = dir.filePath(stem + saved.Name);
            WhenModal<QFileDialog>([&offered, saved, path](QFileDialog& d) {
                offered << d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                ASSERT_EQ(d.nameFilters().size(), 3);
                d.selectNameFilter(d.nameFilters()[saved.Entry]);
                d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
                QMetaObject::invokeMethod(&d, "accept");
            });
            square->SaveButton()->click();
        }
        // The square's own name for the tab shown (with the type chosen last); then the name
        // last chosen.
        EXPECT_EQ(offered.front(),
                  classical ? QStringLiteral("Ворселин классический квадрат 08.02.2001.png")
                            : QStringLiteral("Ворселин квадрат 08.02.2001.pdf"));
        EXPECT_EQ(offered.back(), stem + QStringLiteral(".txt"));
        const QString pdf = dir.filePath(stem + QStringLiteral(".pdf"));
        EXPECT_TRUE(pdfreadback::WithoutCreationDate(ReadAll(pdf)) ==
                    pdfreadback::WithoutCreationDate(vorselin::platform::SquarePdf(
                        layout, title, vorselin::platform::LocalePaper())));
        EXPECT_EQ(pdfreadback::Lines(pdf), pdfreadback::NonEmptySimplified(lines));
        EXPECT_EQ(ReadAll(dir.filePath(stem + QStringLiteral(".txt"))),
                  QByteArray::fromStdString(text));
        const QImage picture(dir.filePath(stem + QStringLiteral(".png")));
        EXPECT_EQ(picture.size(), vorselin::platform::SquareImage(layout, 2).size());
    }
}

QFont Face(const char* family, int points) {
    QFont font(QString::fromLatin1(family), points);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

INSTANTIATE_TEST_SUITE_P(
    Faces, SquareFace,
    ::testing::Values(Face("Liberation Mono", 10), Face("DejaVu Sans Mono", 10),
                      Face("DejaVu Sans Mono", 17), Face("Liberation Mono", 14)),
    [](const auto& info) {
        QString name = info.param.family() + QString::number(info.param.pointSize());
        name.remove(' ');
        return name.toStdString();
    });

} // namespace

namespace {

// Enter presses the button that has the keyboard, as Space does; with the text's keyboard it
// presses none.
TEST_F(SquareWindowTest, EnterPressesTheFocusedButton) {
    form.show();
    Calculate("29.12.1975");
    SquareWindow* square = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(square));
    const auto enterOn = [square](QPushButton* button, Qt::Key key = Qt::Key_Return) {
        square->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(square));
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    };
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(square->SquareView(), Qt::Key_Return);
    EXPECT_TRUE(square->isVisible());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    enterOn(square->CopyButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), square->SquareView()->toPlainText() + '\n');
    const auto printed = WhenModal<QPrintDialog>([](QPrintDialog& d) { d.reject(); });
    enterOn(square->PrintButton());
    EXPECT_TRUE(*printed);
    const auto saved = WhenModal<QFileDialog>([](QFileDialog& d) { d.reject(); });
    enterOn(square->SaveButton(), Qt::Key_Enter);
    EXPECT_TRUE(*saved);
    enterOn(square->CloseButton());
    EXPECT_FALSE(square->isVisible());
}

// Tab goes from the text to its table, where the arrows move from cell to cell and the cell
// under the keyboard is the table's focused child; closing the window gives the keyboard back
// to the report.
TEST_F(SquareWindowTest, TableIsInTheTabOrderAndClosingReturnsToTheReport) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Calculate("29.12.1975");
    form.ReportView()->setFocus();
    SquareWindow* square = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(square));
    square->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(square));
    ASSERT_TRUE(square->SquareView()->hasFocus());
    QTest::keyClick(square->SquareView(), Qt::Key_Tab);
    auto* table = square->SquareView()->findChild<SquareTable*>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->hasFocus());
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Down);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(table);
    QAccessibleInterface* cell = face->focusChild();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, face->tableInterface()->cellAt(1, 1));
    EXPECT_TRUE(cell->state().focused);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("55"));
    EXPECT_EQ(cell->tableCellInterface()->rowHeaderCells().value(0)->text(QAccessible::Name),
              QStringLiteral("Чувства: 5"));

    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(square->isVisible());
    EXPECT_TRUE(WaitUntil([this] { return form.isActiveWindow(); }, 2000));
    EXPECT_TRUE(form.ReportView()->hasFocus());
}

} // namespace

namespace {

// Where the screen has no room beside the report, the square stands clear of the report's
// scroll bar: the report narrowed, or the square over the report's right part.
TEST_F(SquareWindowTest, NeverOverTheReportsScrollBar) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Calculate("29.12.1975");
    SquareWindow* square = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(square));
    QTest::qWait(20);
    QScrollBar* bar = form.ReportView()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const QRect scroll(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_FALSE(square->frameGeometry().intersects(scroll))
        << square->frameGeometry().x() << " " << scroll.x();
    EXPECT_TRUE(square->screen()->availableGeometry().contains(square->frameGeometry()));
}

// Room made for the square is given back to the report while the square is closed, and taken
// again when it opens.
TEST_F(SquareWindowTest, TheReportGetsItsRoomBackWhileTheSquareIsClosed) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Calculate("29.12.1975");
    const QRect alone = form.geometry();
    SquareWindow* square = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(square));
    QTest::qWait(20);
    const QRect beside = form.geometry();
    ASSERT_NE(beside, alone) << "the screen has room for both: nothing to give back";
    square->close();
    QTest::qWait(20);
    EXPECT_EQ(form.geometry(), alone);
    square = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(square));
    QTest::qWait(20);
    EXPECT_EQ(form.geometry(), beside);
}

// With a large desktop font the report is not narrowed past its menu bar: every item stays on
// the bar beside the square.
class SquareWindowLargeFont : public WidgetTest {
  protected:
    DesktopFont desktop{15};
    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
};

TEST_F(SquareWindowLargeFont, TheReportKeepsEveryMenuItemBesideTheSquare) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TypeDateAndEnter("29.12.1975");
    form.NewReport();
    form.Action(MenuItem::Square)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Square()));
    QTest::qWait(50);
    QMenuBar* bar = form.menuBar();
    for (QAction* a : bar->actions()) {
        const QRect place = bar->actionGeometry(a);
        EXPECT_FALSE(place.isEmpty()) << a->text().toStdString();
        EXPECT_LE(place.right(), bar->width()) << a->text().toStdString();
    }
}

} // namespace
