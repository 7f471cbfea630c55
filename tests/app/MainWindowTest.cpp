// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/SquareWindow.h"

#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QSignalSpy>

namespace {

using namespace testsupport;
using namespace vorselin::app;

const QColor Heading(0, 0, 154);
const QColor Bar(0, 136, 0);
const QString Label = QStringLiteral("Воля         : ");

class ViewWriter : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        form.BeginReport();
    }
    QTextDocument* doc() { return form.ReportView()->document(); }
    QTextBlock block(int i) { return doc()->findBlockByNumber(i); }

    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
};

struct BarCase {
    int n;
    int stars;
};

class ViewWriterBars : public ViewWriter, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ViewWriterBars, StarsGreenLabelAndNextLineAutomatic) {
    const BarCase c = GetParam();
    form.AddBar(Label.toStdString(), c.n);
    form.AddLine("после");

    const QTextBlock bar = block(0);
    ASSERT_EQ(bar.text(), Label + QString(c.stars, '*'));
    for (int i = 0; i < bar.length() - 1; ++i) {
        const QTextCharFormat f = CharAt(doc(), bar.position() + i);
        if (i < Label.size()) {
            EXPECT_TRUE(IsAutomaticColour(f)) << "label char " << i;
        } else {
            EXPECT_TRUE(HasColour(f, Bar)) << "star " << i;
        }
        EXPECT_NE(f.fontWeight(), QFont::Bold);
    }
    const QTextBlock next = block(1);
    EXPECT_EQ(next.text(), QStringLiteral("после"));
    for (int i = 0; i < next.length() - 1; ++i) {
        EXPECT_TRUE(IsAutomaticColour(CharAt(doc(), next.position() + i)));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ViewWriterBars,
                         ::testing::Values(BarCase{5, 5}, BarCase{0, 0}, BarCase{-1, 0},
                                           BarCase{-2, 0}));

TEST_F(ViewWriter, ColorTailZeroChangesNothing) {
    form.AddLine("abc");
    const QString before = doc()->toHtml();
    MainWindowTestAccess::ColorTail(form, 0, Bar, true);
    MainWindowTestAccess::ColorTail(form, -3, Bar, true);
    EXPECT_EQ(doc()->toHtml().toStdString(), before.toStdString());
    // Nor does the caret take the colour: the next line is plain.
    form.AddLine("def");
    EXPECT_TRUE(IsAutomaticColour(CharAt(doc(), block(1).position())));
    form.AddLine({});
    EXPECT_EQ(block(0).text(), "abc");
    EXPECT_TRUE(IsAutomaticColour(CharAt(doc(), 0)));
}

TEST_F(ViewWriter, HeadingThenPlainLine) {
    form.AddHeading(" -----------  ТАРАМОНДА  ----------");
    form.AddLine("plain");
    form.AddLine({});
    form.AddLine({});

    const QTextBlock heading = block(0);
    EXPECT_EQ(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    for (int i = 0; i < heading.length() - 1; ++i) {
        const QTextCharFormat f = CharAt(doc(), heading.position() + i);
        EXPECT_TRUE(HasColour(f, Heading));
        EXPECT_EQ(f.fontWeight(), QFont::Bold);
    }
    const QTextBlock plain = block(1);
    EXPECT_EQ(plain.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    const QTextCharFormat f = CharAt(doc(), plain.position());
    EXPECT_TRUE(IsAutomaticColour(f));
    EXPECT_NE(f.fontWeight(), QFont::Bold);
    // Two empty lines are two empty blocks, then the caret's empty block.
    EXPECT_EQ(ViewLines(doc()),
              (QStringList{" -----------  ТАРАМОНДА  ----------", "plain", "", ""}));
    EXPECT_EQ(doc()->blockCount(), 5);
}

TEST_F(ViewWriter, CarriageReturnInsideATextStartsANewLine) {
    form.AddLine("один\r  два");
    EXPECT_EQ(block(0).text(), "один");
    EXPECT_EQ(block(1).text(), "  два");
}

TEST_F(ViewWriter, EveryBlockIndentedTenPointsAndTopLineInserted) {
    form.AddHeading("Заголовок");
    form.AddLine({});
    form.AddBar(Label.toStdString(), 3);
    form.InsertTopLine();
    form.AddLine("конец");

    EXPECT_EQ(ViewLines(doc()), (QStringList{"", "Заголовок", "", Label + "***", "конец"}));
    EXPECT_EQ(block(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(block(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(HasColour(CharAt(doc(), block(1).position()), Heading));
    for (QTextBlock b = doc()->begin(); b.isValid(); b = b.next()) {
        EXPECT_NEAR(b.blockFormat().leftMargin(), 10.0 * 96 / 72, 1e-9) << b.blockNumber();
    }
}

// Pixels of a rendering whose hue is that of c: antialiased glyph edges blend c with the
// white background, so the dominant channel is what tells blue text from green.
int CountPixels(const QImage& image, const QRect& area, const QColor& c) {
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right());
             ++x) {
            const QColor p = image.pixelColor(x, y);
            const bool blue = p.blue() - std::max(p.red(), p.green()) > 60;
            const bool green = p.green() - std::max(p.red(), p.blue()) > 40;
            if ((c.blue() > c.green() && blue) || (c.green() > c.blue() && green)) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(ViewWriter, RenderedHeadingIsDarkBlueAndStarsGreen) {
    form.AddHeading(" -----------  ТАРАМОНДА  ----------");
    form.AddBar(Label.toStdString(), 12);
    form.EndReport();
    form.resize(700, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const QImage image = form.ReportView()->viewport()->grab().toImage();
    const QRect headingRect =
        form.ReportView()->cursorRect(QTextCursor(block(0))).adjusted(0, 0, 0, 0);
    const int lineHeight = headingRect.height();
    const QRect headingRow(0, headingRect.top(), image.width(), lineHeight);
    const QRect barRow(0, headingRect.top() + lineHeight, image.width(), lineHeight);
    EXPECT_GT(CountPixels(image, headingRow, Heading), 20);
    EXPECT_EQ(CountPixels(image, headingRow, Bar), 0);
    EXPECT_GT(CountPixels(image, barRow, Bar), 20);
    EXPECT_EQ(CountPixels(image, barRow, Heading), 0);
    // The heading is centred: its blue pixels lie on both halves of the view.
    const int mid = image.width() / 2;
    EXPECT_GT(CountPixels(image, QRect(0, headingRow.top(), mid, lineHeight), Heading), 0);
    EXPECT_GT(CountPixels(image, QRect(mid, headingRow.top(), mid, lineHeight), Heading), 0);
}

// --- The new-calculation command as a user drives it ---

class Commands : public WidgetTest {
  protected:
    QTextDocument* doc() { return form.ReportView()->document(); }
    void Calculate(const QString& text) {
        TypeDateAndEnter(text);
        form.NewReport();
    }
    bool Usable(QAction* a) { return a->isEnabled(); }
    // The window's first activation asks for a date by itself; answer it with Esc.
    void ShowAndCancelFirstDialog() {
        const auto cancelled = PressEscape();
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_TRUE(WaitUntil([&] { return *cancelled && !dialog.isVisible(); }));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
};

TEST_F(Commands, StartUpThenCancelLeavesTheWindowEmpty) {
    ShowAndCancelFirstDialog();
    // The dialog came by itself and was cancelled; it does not come back on its own.
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(form.IsEmpty());
    for (QAction* a : {form.Action(MenuItem::NewReport), form.Action(MenuItem::Quit),
                       form.Action(MenuItem::About)}) {
        EXPECT_TRUE(Usable(a)) << a->text().toStdString();
    }
    for (QAction* a : {form.Action(MenuItem::Save), form.Action(MenuItem::Print),
                       form.Action(MenuItem::Font), form.Action(MenuItem::Square),
                       form.Action(MenuItem::FirstBar), form.Action(MenuItem::SecondBar)}) {
        EXPECT_FALSE(Usable(a)) << a->text().toStdString();
    }
}

TEST_F(Commands, MenuBarCaptionsInOrder) {
    QStringList captions;
    for (QAction* a : form.menuBar()->actions()) {
        EXPECT_EQ(a->menu(), nullptr);
        captions << a->text();
    }
    EXPECT_EQ(captions,
              (QStringList{" Новый рассчет ", "  Печать  ", " Выход ", "  |  ", "  Сохранить  ",
                           "Шрифт", "Квадрат", "  |  ", "  О программе...  "}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ворселин!.."));
}

TEST_F(Commands, AcceptedDateShowsTheReportWithABlankFirstLine) {
    Calculate("29.12.1975");
    ASSERT_FALSE(form.IsEmpty());
    EXPECT_FALSE(form.ReportView()->isHidden());
    const QStringList lines = ViewLines(doc());
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], QString::fromUtf8(vorselin::ReportTitle.data(),
                                          static_cast<qsizetype>(vorselin::ReportTitle.size())));
    for (QAction* a : {form.Action(MenuItem::Save), form.Action(MenuItem::Print),
                       form.Action(MenuItem::Font), form.Action(MenuItem::Square)}) {
        EXPECT_TRUE(a->isEnabled());
    }

    // The whole report, line for line as the core writes it: a blank top line, title and blank,
    // 29 character lines, 14 harmony lines, 10 next-life lines (one text holds a carriage
    // return), the day-plans line and 31 plans.
    vorselin::PlainReportWriter core;
    vorselin::WriteReport(
        core, {29, 12, 1975},
        vorselin::PlanDays(vorselin::MakeDate(2024, 3, 15), vorselin::FormatDateRussian));
    EXPECT_EQ(lines.size(), 88);
    EXPECT_EQ(lines.join('\n'), QString::fromStdString(core.PlainText("\n")).chopped(1));
    EXPECT_EQ(lines[32], QStringLiteral(" -----------  ГАРМОНИЯ ЦИФР (Метод Пифагора) ----------"));
    EXPECT_EQ(lines[87].left(12), QStringLiteral(" 14.04.2024 "));

    const auto alignment = [&](int i) {
        return doc()->findBlockByNumber(i).blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    };
    const auto at = [&](int block, int offset) {
        return CharAt(doc(), doc()->findBlockByNumber(block).position() + offset);
    };
    // A heading line, a bar line and a plain line.
    EXPECT_EQ(alignment(1), Qt::AlignHCenter);
    EXPECT_TRUE(HasColour(at(1, 1), QColor(0, 0, 154)));
    EXPECT_EQ(at(1, 1).fontWeight(), QFont::Bold);
    ASSERT_EQ(lines[5], QStringLiteral("Воля         : ****"));
    EXPECT_EQ(alignment(5), Qt::AlignLeft);
    EXPECT_TRUE(IsAutomaticColour(at(5, 0)));
    EXPECT_TRUE(HasColour(at(5, 15), QColor(0, 136, 0)));
    EXPECT_TRUE(HasColour(at(5, 18), QColor(0, 136, 0)));
    EXPECT_EQ(lines[3], QStringLiteral("Вы живете 14-ю жизнь"));
    EXPECT_EQ(alignment(3), Qt::AlignLeft);
    EXPECT_TRUE(IsAutomaticColour(at(3, 0)));
    EXPECT_NE(at(3, 0).fontWeight(), QFont::Bold);
    for (QTextBlock b = doc()->begin(); b.isValid(); b = b.next()) {
        EXPECT_NEAR(b.blockFormat().leftMargin(), 10.0 * 96 / 72, 1e-9) << b.blockNumber();
    }
}

TEST_F(Commands, CancelWithAReportOnScreenKeepsIt) {
    Calculate("29.12.1975");
    const QString before = doc()->toHtml();
    PressEscape();
    form.NewReport();
    EXPECT_EQ(doc()->toHtml(), before);
    EXPECT_FALSE(form.ReportView()->isHidden());
    EXPECT_TRUE(form.Action(MenuItem::Save)->isEnabled());
}

TEST_F(Commands, SecondDateReplacesTheWholeReportNeverShownHalfBuilt) {
    Calculate("29.12.1975");
    bool shownWhileWriting = false;
    QObject::connect(doc(), &QTextDocument::contentsChanged,
                     [&] { shownWhileWriting |= !form.ReportView()->isHidden(); });
    Calculate("01.01.2001");

    BirthDateDialog freshDialog;
    MainWindow fresh(freshDialog, FixedClock());
    TypeDateAndEnter("01.01.2001");
    fresh.NewReport();
    EXPECT_EQ(doc()->toHtml(), fresh.ReportView()->document()->toHtml());
    EXPECT_FALSE(shownWhileWriting);
    EXPECT_FALSE(form.ReportView()->isHidden());
    for (QAction* a : {form.Action(MenuItem::Save), form.Action(MenuItem::Print),
                       form.Action(MenuItem::Font), form.Action(MenuItem::Square)}) {
        EXPECT_TRUE(a->isEnabled());
    }
}

// Every command has its key (README's menu table), in the main window and in the square's alike;
// a disabled command takes none.
TEST_F(Commands, EveryCommandHasItsKeyInEveryWindowWhileEnabled) {
    const struct {
        MenuItem item;
        QKeySequence keys;
    } table[] = {
        {MenuItem::NewReport, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {MenuItem::Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {MenuItem::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {MenuItem::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {MenuItem::Font, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {MenuItem::Square, QKeySequence(Qt::CTRL | Qt::Key_K)},
        {MenuItem::About, QKeySequence(Qt::Key_F1)},
    };
    for (const auto& row : table) {
        EXPECT_EQ(form.Action(row.item)->shortcut(), row.keys) << row.keys.toString().toStdString();
    }

    ShowAndCancelFirstDialog();
    QSignalSpy save(form.Action(MenuItem::Save), &QAction::triggered);
    QSignalSpy print(form.Action(MenuItem::Print), &QAction::triggered);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(save.count(), 0);
    EXPECT_EQ(print.count(), 0);

    // Ctrl+N runs a new calculation.
    TypeDateAndEnter("29.12.1975");
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return !form.IsEmpty(); }));
    form.ShowSquare();
    ASSERT_NE(form.Square(), nullptr);

    // Count the triggers only: no dialog, no exit.
    for (const auto& row : table) {
        QObject::disconnect(form.Action(row.item), nullptr, &form, nullptr);
    }
    for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(form.Square())}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        for (const auto& row : table) {
            QSignalSpy triggered(form.Action(row.item), &QAction::triggered);
            QTest::keySequence(QApplication::focusWidget(), row.keys);
            EXPECT_EQ(triggered.count(), 1) << row.keys.toString().toStdString() << " in "
                                            << window->objectName().toStdString();
        }
    }
}

} // namespace
