// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/Notice.h"
#include "app/SquareWindow.h"

#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QWindow>

#include <cmath>

namespace {

using namespace testsupport;
using namespace vorselin::app;

// CountPixels uses these two only to choose a hue: here blue is the stronger channel, in Bar green
// is. The exact shades are checked on the document's formats in the Commands tests, not on pixels.
const QColor Heading(0, 0, 154);
const QColor Bar(0, 136, 0);

// Pixels of a rendering whose hue is that of c: antialiased glyph edges blend c with the
// white background, so the dominant channel is what tells blue text from green.
int CountPixels(const QImage& image, const QRect& area, const QColor& c) {
    // The area is clipped to the image, so a row wholly outside it counts 0 instead of reading
    // past the edge. QRect's bottom() and right() are inclusive, hence the <= in both loops.
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right());
             ++x) {
            const QColor p = image.pixelColor(x, y);
            // The thresholds decide how faint an edge pixel may be. Half of Heading over white is
            // about (127, 127, 204), a lead of 77, and counts; a quarter leads by about 38 and
            // does not. Half of Bar leads by about 68, above its 40.
            const bool blue = p.blue() - std::max(p.red(), p.green()) > 60;
            const bool green = p.green() - std::max(p.red(), p.blue()) > 40;
            if ((c.blue() > c.green() && blue) || (c.green() > c.blue() && green)) {
                ++count;
            }
        }
    }
    return count;
}

class ReportView : public WidgetTest {
  protected:
    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
};

// On screen, a real report's title is dark blue and centred, and its first bar's stars green.
TEST_F(ReportView, RenderedHeadingIsDarkBlueAndStarsGreen) {
    form.resize(700, 300);
    form.WriteBirthReport({29, 12, 1975});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTextDocument* doc = form.ReportView()->document();
    // The first centred block is taken as the title, which steps over the blank line at the top.
    // The bar is then sought from there on, as the first line ending in a star. If no heading is
    // found, bar starts out invalid too, and the one assertion below catches both.
    QTextBlock heading = doc->begin();
    while (heading.isValid() &&
           (heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter) {
        heading = heading.next();
    }
    QTextBlock bar = heading;
    while (bar.isValid() && !bar.text().endsWith('*')) {
        bar = bar.next();
    }
    ASSERT_TRUE(heading.isValid() && bar.isValid());

    // Only the viewport is grabbed, because cursorRect answers in viewport coordinates: a block's
    // top and height then fit the image without an offset, as long as one widget unit is one image
    // pixel.
    const QImage image = form.ReportView()->viewport()->grab().toImage();
    const auto row = [&](const QTextBlock& b) {
        const QRect r = form.ReportView()->cursorRect(QTextCursor(b));
        return QRect(0, r.top(), image.width(), r.height());
    };
    const QRect headingRow = row(heading);
    const QRect barRow = row(bar);
    // Without this check a bar below the visible part would be clipped away by CountPixels and
    // look like a bar with the wrong colour.
    ASSERT_LT(barRow.bottom(), image.height());
    EXPECT_GT(CountPixels(image, headingRow, Heading), 20);
    EXPECT_EQ(CountPixels(image, headingRow, Bar), 0);
    EXPECT_GT(CountPixels(image, barRow, Bar), 20);
    EXPECT_EQ(CountPixels(image, barRow, Heading), 0);
    // The heading is centred: its blue pixels lie on both halves of the view.
    const int mid = image.width() / 2;
    const int lineHeight = headingRow.height();
    EXPECT_GT(CountPixels(image, QRect(0, headingRow.top(), mid, lineHeight), Heading), 0);
    EXPECT_GT(CountPixels(image, QRect(mid, headingRow.top(), mid, lineHeight), Heading), 0);
}

// --- The new-calculation command as a user drives it ---

class Commands : public WidgetTest {
  protected:
    QTextDocument* doc() { return form.ReportView()->document(); }
    void Calculate(const QString& text) {
        // The typing is arranged before NewReport because the date dialog is modal: NewReport does
        // not return until the dialog is closed, so nothing after it could fill the dialog in.
        TypeDateAndEnter(text);
        form.NewReport();
    }
    bool Usable(QAction* a) { return a->isEnabled(); }
    // The window on screen and active, no report in it yet.
    void ShowEmpty() {
        // Key tests need the window active, not just visible, since Qt matches a shortcut against
        // the active window.
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
};

// Blanks are part of the captions, and the dividers are entries of the bar like the commands, so
// adding or moving any of them changes this list.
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

// README's menu table: the items' captions (blanks and all), their keys and when they can be
// chosen, in the bar's order.
struct ReadmeMenuRow {
    QString Caption; // empty for a key of the report view, which has no item
    QKeySequence Keys;
    bool WithoutReport;
};

std::vector<ReadmeMenuRow> ReadmeMenu() {
    const QStringList lines =
        QString::fromUtf8(ReadAll(QStringLiteral(VORSELIN_SOURCE_DIR "/README.md"))).split('\n');
    std::vector<ReadmeMenuRow> rows;
    auto line = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("| Item | Shortcut | Available |"));
    });
    if (line == lines.end()) {
        ADD_FAILURE() << "README has no menu table";
        return rows;
    }
    for (line += 2; line != lines.end() && line->startsWith('|'); ++line) {
        const QStringList cells = line->split(QStringLiteral(" | "));
        const QString item = cells.value(0);
        if (item == QStringLiteral("| — (in the report)")) {
            rows.push_back({QString(),
                            QKeySequence::fromString(cells.value(1), QKeySequence::PortableText),
                            cells.value(2) == QStringLiteral("always")});
            continue;
        }
        const qsizetype open = item.indexOf(QChar(0x00AB));
        const qsizetype close = item.lastIndexOf(QChar(0x00BB));
        EXPECT_TRUE(cells.size() == 4 && open >= 0 && close > open) << line->toStdString();
        rows.push_back({item.mid(open + 1, close - open - 1),
                        QKeySequence::fromString(cells.value(1), QKeySequence::PortableText),
                        cells.value(2) == QStringLiteral("always")});
        EXPECT_TRUE(cells.value(2) == QStringLiteral("always") ||
                    cells.value(2) == QStringLiteral("with a report"))
            << line->toStdString();
    }
    return rows;
}

TEST_F(Commands, MenuIsReadmesMenuTable) {
    std::vector<QAction*> commands;
    for (QAction* a : form.menuBar()->actions()) {
        if (a->text() != QStringLiteral("  |  ")) {
            commands.push_back(a);
        } else {
            EXPECT_FALSE(a->isEnabled());
        }
    }
    std::vector<ReadmeMenuRow> rows = ReadmeMenu();
    // The view's keys: the window's own actions, each row its first key.
    std::vector<ReadmeMenuRow> viewKeys;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(viewKeys),
                 [](const ReadmeMenuRow& r) { return r.Caption.isEmpty(); });
    std::erase_if(rows, [](const ReadmeMenuRow& r) { return r.Caption.isEmpty(); });
    const QList<QAction*> own = form.actions();
    ASSERT_EQ(viewKeys.size(), static_cast<size_t>(own.size()));
    for (size_t i = 0; i < viewKeys.size(); ++i) {
        const QAction* key = own[static_cast<qsizetype>(i)];
        EXPECT_EQ(key->shortcut().toString().toStdString(),
                  viewKeys[i].Keys.toString().toStdString());
        EXPECT_FALSE(key->isEnabled());
    }
    ASSERT_EQ(rows.size(), commands.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(commands[i]->text(), rows[i].Caption);
        EXPECT_EQ(commands[i]->shortcut().toString().toStdString(),
                  rows[i].Keys.toString().toStdString())
            << rows[i].Caption.toStdString();
        EXPECT_EQ(commands[i]->isEnabled(), rows[i].WithoutReport) << rows[i].Caption.toStdString();
    }
    form.WriteBirthReport({29, 12, 1975});
    for (QAction* a : commands) {
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
    for (QAction* a : own) {
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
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
    EXPECT_TRUE(
        lines.contains(QStringLiteral(" -----------  ГАРМОНИЯ ЦИФР (Метод Пифагора) ----------")));
    EXPECT_TRUE(lines.constLast().startsWith(QStringLiteral(" 14.04.2024 ")));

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
    const int bar = static_cast<int>(lines.indexOf(QStringLiteral("Воля         : ****")));
    ASSERT_GE(bar, 0);
    EXPECT_EQ(alignment(bar), Qt::AlignLeft);
    EXPECT_TRUE(IsAutomaticColour(at(bar, 0)));
    EXPECT_TRUE(HasColour(at(bar, 15), QColor(0, 136, 0)));
    EXPECT_TRUE(HasColour(at(bar, 18), QColor(0, 136, 0)));
    const int lives = static_cast<int>(lines.indexOf(QStringLiteral("Вы живете 14-ю жизнь")));
    ASSERT_GE(lives, 0);
    EXPECT_EQ(alignment(lives), Qt::AlignLeft);
    EXPECT_TRUE(IsAutomaticColour(at(lives, 0)));
    EXPECT_NE(at(lives, 0).fontWeight(), QFont::Bold);
    for (QTextBlock b = doc()->begin(); b.isValid(); b = b.next()) {
        EXPECT_NEAR(b.blockFormat().leftMargin(), 10.0 * 96 / 72, 1e-9) << b.blockNumber();
    }
}

TEST_F(Commands, CancelWithAReportOnScreenKeepsIt) {
    Calculate("29.12.1975");
    // HTML carries formats as well as text, so a cancelled dialog that merely restyled the report
    // would also show up.
    const QString before = doc()->toHtml();
    PressEscape();
    form.NewReport();
    EXPECT_EQ(doc()->toHtml(), before);
    EXPECT_FALSE(form.ReportView()->isHidden());
    EXPECT_TRUE(form.Action(MenuItem::Save)->isEnabled());
}

TEST_F(Commands, SecondDateReplacesTheWholeReportNeverShownHalfBuilt) {
    Calculate("29.12.1975");
    // Connected after the first calculation, so only the second one is watched. isHidden tells
    // whether the view itself was hidden; isVisible would also be false just because its window is
    // not on screen, and would prove nothing.
    bool shownWhileWriting = false;
    QObject::connect(doc(), &QTextDocument::contentsChanged,
                     [&] { shownWhileWriting |= !form.ReportView()->isHidden(); });
    Calculate("01.01.2001");

    // A window that never held another report is the reference: text or formatting left over from
    // the first date would make the two documents differ.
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

    ShowEmpty();
    // Both commands need a report, so with an empty window their keys must not reach triggered at
    // all.
    QSignalSpy save(form.Action(MenuItem::Save), &QAction::triggered);
    QSignalSpy print(form.Action(MenuItem::Print), &QAction::triggered);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(save.count(), 0);
    EXPECT_EQ(print.count(), 0);

    // Ctrl+N runs a new calculation.
    TypeDateAndEnter("29.12.1975");
    // This is the one key whose command really runs, so it has to come before the connections are
    // cut below. The report it leaves is also what enables the remaining commands for the loop
    // over both windows.
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return !form.IsEmpty(); }));
    form.ShowSquare();
    ASSERT_NE(form.Square(), nullptr);

    // Count the triggers only: no dialog, no exit.
    for (const auto& row : table) {
        // Removes every connection from the action to the form but leaves other receivers, so the
        // spies still see triggered.
        QObject::disconnect(form.Action(row.item), nullptr, &form, nullptr);
    }
    for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(form.Square())}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        for (const auto& row : table) {
            QSignalSpy triggered(form.Action(row.item), &QAction::triggered);
            // Sent to the focus widget, as real typing would be, so a widget that swallowed the
            // key would be noticed. Exactly one trigger is expected; a key shared by two actions
            // would be ambiguous to Qt and trigger neither.
            QTest::keySequence(QApplication::focusWidget(), row.keys);
            EXPECT_EQ(triggered.count(), 1) << row.keys.toString().toStdString() << " in "
                                            << window->objectName().toStdString();
        }
    }
}

// Every modal dialog belongs to the main window: transient for it (so a compositor places it
// over the window, and a window manager minimises and restores it with the window) and without a
// minimise or maximise button of its own.
TEST_F(Commands, EveryDialogIsTransientForTheMainWindowAndCannotBeMinimised) {
    // The window must be on screen to have the handle that the dialogs are compared with, and the
    // report is needed because save, print and font are disabled without one.
    ShowEmpty();
    Calculate("29.12.1975");
    ASSERT_FALSE(form.IsEmpty());
    const struct {
        const char* name;
        void (MainWindow::*command)();
    } commands[] = {
        {"new report", &MainWindow::NewReport}, {"save", &MainWindow::Save},
        {"print", &MainWindow::Print},          {"font", &MainWindow::ChooseFont},
        {"about", &MainWindow::ShowAbout},
    };
    for (const auto& c : commands) {
        QWindow* parent = nullptr;
        Qt::WindowFlags flags;
        // Registered before the command, since the command returns only once its dialog is closed.
        // Handle and flags are copied while the dialog is up, then reject() lets the command go
        // on; seen tells afterwards that a dialog did appear.
        const auto seen = WhenModal<QDialog>([&](QDialog& d) {
            parent = d.windowHandle() ? d.windowHandle()->transientParent() : nullptr;
            flags = d.windowFlags();
            d.reject();
        });
        (form.*c.command)();
        ASSERT_TRUE(*seen) << c.name;
        EXPECT_EQ(parent, form.windowHandle()) << c.name;
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << c.name;
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << c.name;
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << c.name;
    }
}

// At a scale of 2 on a 1280-pixel screen the window is 640 wide: every item still stands on the
// bar, none behind its overflow button, the captions as they are.
TEST_F(Commands, EveryItemStandsOnANarrowBar) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(630, form.height());
    QTest::qWait(50);
    QMenuBar* bar = form.menuBar();
    // Shows that the resize took effect: a minimum width above 630 would keep the bar wide and
    // make the checks below pass for nothing.
    ASSERT_LE(bar->width(), 630);
    for (QAction* a : bar->actions()) {
        // An item moved behind the overflow button has no place on the bar, and its geometry is
        // empty.
        const QRect place = bar->actionGeometry(a);
        EXPECT_FALSE(place.isEmpty()) << a->text().toStdString();
        EXPECT_LE(place.right(), bar->width()) << a->text().toStdString();
    }
    EXPECT_EQ(bar->actions().last()->text(), QStringLiteral("  О программе...  "));
}

// The relative luminance of WCAG.
double Luminance(QRgb rgb) {
    const auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The item under the keyboard stands out from the bar by at least 3:1 and its caption from it by
// 4.5:1, in every style this machine has (Adwaita's dark and high-contrast ones where they are
// installed).
TEST(MenuBarHighlight, AtLeastThreeToOneInEveryStyle) {
    const QString before = QApplication::style()->name();
    for (const QString& name : QStyleFactory::keys()) {
        SCOPED_TRACE(name.toStdString());
        QApplication::setStyle(name);
        {
            BirthDateDialog dialog;
            MainWindow form(dialog, FixedClock());
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            QMenuBar* bar = form.menuBar();
            QTest::keyClick(&form, Qt::Key_F10);
            ASSERT_TRUE(bar->hasFocus());
            const QRect item = bar->actionGeometry(bar->activeAction());
            const QImage shot = bar->grab().toImage();
            const qreal ratio = shot.devicePixelRatio();
            // Just inside the item's corner, where no letter is, and on the bar beyond the
            // last item.
            const QRgb inside = shot.pixel(QPoint(item.left() + 2, item.top() + 2) * ratio);
            const QRect last = bar->actionGeometry(bar->actions().last());
            const QRgb outside = shot.pixel(
                QPoint(std::min(last.right() + 6, bar->width() - 2), item.top() + 2) * ratio);
            EXPECT_GE(Contrast(inside, outside), 3.0)
                << QColor(inside).name().toStdString() << " on "
                << QColor(outside).name().toStdString();
            // The caption on it: its glyphs' fullest pixels.
            double text = 1.0;
            const QRect pixels(item.topLeft() * ratio, item.size() * ratio);
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    text = std::max(text, Contrast(shot.pixel(x, y), inside));
                }
            }
            EXPECT_GE(text, 4.5) << "caption on " << QColor(inside).name().toStdString();
        }
    }
    QApplication::setStyle(before);
}

// With a 15-point desktop font every item is on the bar too, and the keyboard's item shows.
TEST(MenuBarFont, EveryItemStandsOnTheBarAtFifteenPoints) {
    const DesktopFont desktop(15);
    BirthDateDialog dialog;
    MainWindow form(dialog, FixedClock());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(941, form.height());
    QTest::qWait(50);
    QMenuBar* bar = form.menuBar();
    for (QAction* a : bar->actions()) {
        const QRect place = bar->actionGeometry(a);
        EXPECT_FALSE(place.isEmpty()) << a->text().toStdString();
        EXPECT_LE(place.right(), bar->width()) << a->text().toStdString();
        EXPECT_LE(place.bottom(), bar->height()) << a->text().toStdString();
    }
    // F10, then Left from the first item: the last one, highlighted where it stands.
    QTest::keyClick(&form, Qt::Key_F10);
    ASSERT_TRUE(bar->hasFocus());
    QTest::keyClick(bar, Qt::Key_Left);
    ASSERT_EQ(bar->activeAction(), bar->actions().last());
    EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(bar->activeAction())));
}

// The report's headings have their levels (the title 1, the sections 2), and Ctrl+Down and
// Ctrl+Up go from heading to heading.
TEST_F(Commands, CtrlDownAndUpJumpBetweenTheHeadings) {
    Calculate("29.12.1975");
    ASSERT_FALSE(form.IsEmpty());
    QStringList headings;
    std::vector<int> levels;
    for (QTextBlock b = doc()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() > 0) {
            headings << b.text();
            levels.push_back(b.blockFormat().headingLevel());
        }
    }
    ASSERT_GE(headings.size(), 3);
    EXPECT_EQ(headings.front(),
              QString::fromUtf8(vorselin::ReportTitle.data(),
                                static_cast<qsizetype>(vorselin::ReportTitle.size())));
    EXPECT_EQ(levels.front(), 1);
    EXPECT_TRUE(std::all_of(levels.begin() + 1, levels.end(), [](int l) { return l == 2; }));

    QTextEdit* view = form.ReportView();
    view->setTextCursor(QTextCursor(doc()));
    QStringList visited;
    for (qsizetype i = 0; i < headings.size(); ++i) {
        QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
        visited << view->textCursor().block().text();
    }
    EXPECT_EQ(visited, headings);
    // The heading reached is told to a screen reader, in its words.
    auto* told = form.findChild<Notice*>(QStringLiteral("headingNotice"));
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(told)->role(), QAccessible::Notification);
    EXPECT_TRUE(headings.back().contains(told->text()));
    EXPECT_TRUE(told->text().front().isLetter() && told->text().back() != u'-');
    QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(view->textCursor().block().text(), headings[headings.size() - 2]);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(told->text(), QStringLiteral("ТАРАМОНДА"));
}

} // namespace
