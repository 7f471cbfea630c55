// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/DesktopStart.h"

#include <QAction>
#include <QWindow>

namespace {

using namespace testsupport;
using namespace vorselin::app;

// Notes whether the main window existed when the dialog was first painted.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(DesktopStart& start) : FStart(start) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Only the first paint counts. Later paints may come once the window exists and would
        // overwrite the answer.
        if (event->type() == QEvent::Paint && !Seen) {
            Seen = true;
            WindowThen = FStart.Window() != nullptr;
        }
        // False lets the event go on to the dialog, so watching does not stop it from painting.
        return false;
    }
    bool Seen = false;
    bool WindowThen = false;

  private:
    DesktopStart& FStart;
};

class DesktopStartTest : public WidgetTest {
  protected:
    // Built anew for each test, with today fixed at 15.03.2024 so that reports do not depend on
    // the day of the run.
    DesktopStart start{*qApp, FixedClock()};
};

TEST_F(DesktopStartTest, DialogFirstThenTheWindowUnderItAndTheDateWritesTheReport) {
    FirstPaint paint(start);
    // Installed before Begin, or the first paint could be missed.
    start.Dialog().installEventFilter(&paint);
    // While the dialog waits for the date: the window has come under it, the dialog stays in
    // front as the window's own, with the keyboard in its field.
    const auto checked = WhenModal<BirthDateDialog>([&](BirthDateDialog& dialog) {
        // A failed ASSERT in here leaves only this lambda; the test body goes on.
        ASSERT_TRUE(WaitUntil([&] { return start.Window() && start.Window()->isVisible(); }));
        const MainWindow& window = *start.Window();
        // WindowThen is also false when nothing was painted, so the next check means something
        // only together with this one.
        EXPECT_TRUE(paint.Seen);
        EXPECT_FALSE(paint.WindowThen);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        ASSERT_NE(dialog.windowHandle(), nullptr);
        EXPECT_EQ(dialog.windowHandle()->transientParent(), window.windowHandle());
        EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == dialog.DateEdit(); }));
        EXPECT_TRUE(window.IsEmpty());
        QTest::keyClicks(dialog.DateEdit(), QStringLiteral("29.12.1975"));
        QTest::keyClick(dialog.DateEdit(), Qt::Key_Return);
    });
    start.Begin();
    // WhenModal sets the flag just before it runs the action, so the flag alone does not show that
    // the date was entered; the dialog must also have gone.
    ASSERT_TRUE(WaitUntil([&] { return *checked && !start.Dialog().isVisible(); }));
    ASSERT_NE(start.Window(), nullptr);
    MainWindow& window = *start.Window();
    EXPECT_FALSE(window.IsEmpty());
    EXPECT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    // The expected report comes from a second window with the same clock, given day, month and
    // year directly, without typing into a dialog.
    BirthDateDialog otherDialog;
    MainWindow other(otherDialog, FixedClock());
    other.WriteBirthReport({29, 12, 1975});
    // Compares the text of the lines only, not their fonts or colours.
    EXPECT_EQ(ViewLines(window.ReportView()->document()),
              ViewLines(other.ReportView()->document()));
}

TEST_F(DesktopStartTest, CancelAtStartLeavesTheWindowEmptyAndTheDialogAway) {
    // Set up before Begin, so the poll is already running when the dialog appears.
    const auto cancelled = PressEscape();
    start.Begin();
    ASSERT_TRUE(WaitUntil([&] { return *cancelled && !start.Dialog().isVisible(); }));
    ASSERT_NE(start.Window(), nullptr);
    MainWindow& window = *start.Window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    // It does not come back on its own.
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(start.Dialog().isVisible());
    EXPECT_TRUE(window.IsEmpty());
    // Commands that need no report stay available in the empty window.
    for (QAction* a : {window.Action(MenuItem::NewReport), window.Action(MenuItem::Quit),
                       window.Action(MenuItem::About)}) {
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
    // With no report in the window, these are disabled.
    for (QAction* a : {window.Action(MenuItem::Save), window.Action(MenuItem::Print),
                       window.Action(MenuItem::Font), window.Action(MenuItem::Square),
                       window.Action(MenuItem::FirstBar), window.Action(MenuItem::SecondBar)}) {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    }
}

} // namespace
