// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/SquareWindow.h"
#include "report/SquareText.h"

#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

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

} // namespace
