// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/FindBar.h"
#include "app/Notice.h"
#include "app/SquareWindow.h"
#include "platform/LocalePaper.h"
#include "platform/ReportFiles.h"
#include "platform/ReportFormats.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDir>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QWheelEvent>

namespace {

using namespace testsupport;
using namespace vorselin::app;

// Drives the main window's find bar and report zoom with simulated keys and wheel events, then
// checks what the user sees, what assistive technology is told and what a saved file holds. The
// fixture puts one birth report in an active window with the focus on the report, and each test
// starts from there. Keys sent through Key() go to whichever widget has the focus, so the order of
// steps matters: Ctrl+F moves the focus to the bar and Esc gives it back. The expected places come
// from searching the document directly, apart from the bar.
class FindAndZoom : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        form.WriteBirthReport({29, 12, 1975});
        form.show();
        form.activateWindow();
        // Without an active window the focus set next would not take effect and
        // QApplication::focusWidget() could be null, which the key helpers can't use. A failed
        // assertion here keeps the test's body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.ReportView()->setFocus();
    }
    QTextEdit* view() { return form.ReportView(); }
    // Every place of text in the report, case aside.
    std::vector<int> Places(const QString& text) {
        std::vector<int> at;
        // Each search starts at the end of the match before it, so the places come in document
        // order and don't overlap. A null cursor means no further match.
        for (QTextCursor c = view()->document()->find(text); !c.isNull();
             c = view()->document()->find(text, c)) {
            at.push_back(c.selectionStart());
        }
        return at;
    }
    // Typed a character at a time, as a keyboard of any layout does.
    static void Type(QWidget* w, const QString& text) {
        for (const QChar c : text) {
            // The character travels as the event's text and the key code stays unknown, so
            // Cyrillic needs no key of its own. One QChar goes per event, enough for the letters
            // used here.
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }

    // Must stay above the window, which is built with a reference to it. Members are destroyed in
    // reverse order, so the window goes first.
    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
};

TEST_F(FindAndZoom, CtrlFFindsAsTypedF3GoesOnRoundTheEndAndEscReturnsToTheReport) {
    FindBar* bar = form.Finder();
    EXPECT_FALSE(bar->isVisible());
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->Field()->hasFocus());
    // Below the report.
    EXPECT_GE(bar->mapTo(&form, QPoint(0, 0)).y(),
              view()->mapTo(&form, QPoint(0, view()->height())).y());

    const std::vector<int> places = Places(QStringLiteral("энерги"));
    // Two places are needed to tell the next one from a search that has wrapped to the start.
    ASSERT_GE(places.size(), 2U);
    // Capitals against the lower-case text above check that case is ignored. After the last letter
    // the selection must be at the first place, not one place further for each letter typed.
    Type(bar->Field(), QStringLiteral("ЭНЕРГИ"));
    EXPECT_EQ(view()->textCursor().selectionStart(), places[0]);
    EXPECT_EQ(view()->textCursor().selectedText().toLower(), QStringLiteral("энерги"));
    Key(Qt::Key_Return);
    EXPECT_EQ(view()->textCursor().selectionStart(), places[1]);
    Key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(view()->textCursor().selectionStart(), places[0]);
    // Going back from the first place wraps to the last, and the F3 after it wraps forward to the
    // first again.
    Key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(view()->textCursor().selectionStart(), places.back());
    Key(Qt::Key_F3);
    EXPECT_EQ(view()->textCursor().selectionStart(), places[0]);
    // Which place of how many, on screen.
    EXPECT_TRUE(bar->Status()->isVisible());
    // The number counts from 1, so places[0] is shown as 1.
    EXPECT_EQ(bar->Status()->text(), QStringLiteral("1 из %1").arg(places.size()));

    Key(Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(view()->hasFocus());
    // F3 goes on with the bar closed; the place found stays selected.
    Key(Qt::Key_F3);
    // The selection was left on places[0], so going on from it with the text last searched for
    // gives places[1].
    EXPECT_EQ(view()->textCursor().selectionStart(), places[1]);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(FindAndZoom, TextNotThereSaysSoAsANotificationEachTime) {
    Key(Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = form.Finder();
    Type(bar->Field(), QStringLiteral("жжжжж"));
    ASSERT_TRUE(bar->Status()->isVisible());
    EXPECT_EQ(bar->Status()->text(), QStringLiteral("не найдено"));
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(bar->Status());
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_EQ(notice->text(QAccessible::Name), QStringLiteral("не найдено"));
    // A text that is there again tells its place instead.
    bar->Field()->clear();
    Type(bar->Field(), QStringLiteral("энерги"));
    EXPECT_TRUE(bar->Status()->text().startsWith(QStringLiteral("1 из ")));
}

// Each place found is said with its number and its line, and stands clear of the view's
// edges, where the eye and a magnifier look for it.
TEST_F(FindAndZoom, EachPlaceIsToldWithItsLineAndStandsClearOfTheEdges) {
    // A low window makes the report scroll, so that the checks on the edges below have something
    // to test.
    form.resize(700, 400);
    const QString text = QStringLiteral("работа");
    const std::vector<int> places = Places(text);
    ASSERT_GE(places.size(), 3U);
    Key(Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = form.Finder();
    Type(bar->Field(), text);
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(bar->Status());
    ASSERT_NE(status, nullptr);
    for (size_t i = 0; i < places.size(); ++i) {
        const QTextCursor at = view()->textCursor();
        // Typing has already found the first place, and the Return that ends each pass moves to
        // the next. The Return of the last pass is not checked.
        ASSERT_EQ(at.selectionStart(), places[i]);
        const QString position = QStringLiteral("%1 из %2").arg(i + 1).arg(places.size());
        EXPECT_EQ(bar->Status()->text(), position);
        EXPECT_EQ(status->role(), QAccessible::Notification);
        // The accessible name carries more than the visible text: the position, a colon and the
        // whole line, with its runs of blanks reduced to one.
        EXPECT_EQ(status->text(QAccessible::Name),
                  position + QStringLiteral(": ") + at.block().text().simplified());
        // Where the view can scroll so far.
        const QRect caret = view()->cursorRect();
        const QScrollBar* scroll = view()->verticalScrollBar();
        // At least one line must be free above the caret, unless the view is already at its top.
        EXPECT_TRUE(caret.top() >= caret.height() || scroll->value() == scroll->minimum()) << i;
        // Two lines must be free below. With a caret 20 pixels high in a viewport of 300, its
        // bottom may be at 260 at most, unless the view is at its end.
        EXPECT_TRUE(caret.bottom() <= view()->viewport()->height() - 2 * caret.height() ||
                    scroll->value() == scroll->maximum())
            << i;
        Key(Qt::Key_Return);
    }
}

// Ctrl+F finds in the square's tab shown, as in the report; Esc closes the bar, not the window.
TEST_F(FindAndZoom, CtrlFFindsInTheSquaresTabShown) {
    form.Action(MenuItem::Square)->trigger();
    SquareWindow* square = form.Square();
    ASSERT_NE(square, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(square));
    for (const int tab : {0, 1}) {
        square->Tabs()->setCurrentIndex(tab);
        // The cast is unchecked, so both tabs must hold a QPlainTextEdit directly as their page.
        auto* shown = static_cast<QPlainTextEdit*>(square->Tabs()->currentWidget());
        square->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(square));
        shown->setFocus();
        QTest::keyClick(shown, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(square->Finder()->isVisible());
        ASSERT_TRUE(square->Finder()->Field()->hasFocus());
        // The bar serves both tabs, so the word from the first pass is removed before it is typed
        // again.
        square->Finder()->Field()->clear();
        Type(square->Finder()->Field(), QStringLiteral("Духовность"));
        EXPECT_EQ(shown->textCursor().selectedText(), QStringLiteral("Духовность")) << tab;
        EXPECT_TRUE(square->Finder()->Status()->text().startsWith(QStringLiteral("1 из ")));
        QTest::keyClick(square->Finder()->Field(), Qt::Key_Escape);
        EXPECT_FALSE(square->Finder()->isVisible());
        EXPECT_TRUE(square->isVisible());
        EXPECT_TRUE(shown->hasFocus());
    }
    square->close();
}

TEST_F(FindAndZoom, ZoomChangesTheViewAloneAndCtrlZeroGoesBack) {
    QTextDocument* doc = view()->document();
    const qreal full = doc->defaultFont().pointSizeF();
    const auto paper = vorselin::platform::LocalePaper();
    // Taken before any zooming, as the reference for the file saved later at 125 %.
    const std::string rtf =
        vorselin::platform::DocumentFile(*doc, vorselin::FileFormat::Rtf, paper);
    const QString path = QDir::temp().filePath(QStringLiteral("vorselin-zoom-test.rtf"));

    // Plus and equals both zoom in, so the two presses go from 100 to 110 and then to 125.
    QTest::keyClick(QApplication::focusWidget(), '+', Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), '=', Qt::ControlModifier);
    EXPECT_EQ(form.Zoom(), 125);
    // The level is shown over the report, inside it, and spoken.
    auto* level = form.findChild<Notice*>(QStringLiteral("zoomNotice"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());
    EXPECT_EQ(level->text(), QStringLiteral("Масштаб 125 %"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(level)->role(), QAccessible::Notification);
    EXPECT_TRUE(view()->geometry().contains(level->geometry()));
    // A factor of 1.2 leaves room for rounding below the exact 1.25: a 10-point font becomes 12.5,
    // and more than 12 is asked.
    EXPECT_GT(QFontInfo(view()->font()).pointSizeF(), full * 1.2);
    ASSERT_TRUE(form.SaveReport(path, vorselin::FileFormat::Rtf));
    // The file saved while zoomed must match the reference byte for byte, and saving must leave
    // the zoom as it was.
    EXPECT_EQ(ReadAll(path).toStdString(), rtf);
    EXPECT_EQ(form.Zoom(), 125);

    // Ctrl and the wheel take the same steps.
    QWheelEvent wheel(QPointF(5, 5), view()->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // A delta of -120 is one notch towards the user, so the zoom goes one step down, from 125 to
    // 110.
    QApplication::sendEvent(view()->viewport(), &wheel);
    EXPECT_EQ(form.Zoom(), 110);
    // More presses than there are steps, to show that the zoom stops at 50.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), '-', Qt::ControlModifier);
    }
    EXPECT_EQ(form.Zoom(), 50);
    EXPECT_EQ(level->text(), QStringLiteral("Масштаб 50 %"));
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(form.Zoom(), 100);
    EXPECT_EQ(level->text(), QStringLiteral("Масштаб 100 %"));
    EXPECT_EQ(doc->defaultFont().pointSizeF(), full);
    QFile::remove(path);
}

// A font chosen for the whole report is zoomed too, and the files get it at its own size.
TEST_F(FindAndZoom, ZoomScalesAFontChosenForTheWholeReport) {
    // Set up before ChooseFont(), which does not return until its modal dialog is closed.
    WhenModal<QFontDialog>([](QFontDialog& d) {
        d.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        d.accept();
    });
    // Zooming comes first, so the font is chosen while the view is at 110 % and has to be scaled
    // on arrival.
    QTest::keyClick(QApplication::focusWidget(), '+', Qt::ControlModifier);
    form.ChooseFont();
    EXPECT_EQ(form.Zoom(), 110);
    const QTextCursor at(view()->document()->findBlockByNumber(5));
    QTextCursor c(at);
    // charFormat() describes the character before the cursor, so one step right makes that the
    // block's first character.
    c.movePosition(QTextCursor::Right);
    // Resolving against the default font fills in whatever the character format leaves unset. The
    // size on screen is 14 * 1.1 = 15.4 points.
    EXPECT_NEAR(c.charFormat().font().resolve(view()->document()->defaultFont()).pointSizeF(),
                14 * 1.1, 0.01);
    const QString path = QDir::temp().filePath(QStringLiteral("vorselin-zoom-font.rtf"));
    ASSERT_TRUE(form.SaveReport(path, vorselin::FileFormat::Rtf));
    const QByteArray rtf = ReadAll(path);
    // RTF gives font sizes in half-points, so 14 points is 28. The zoomed size, taken as a whole
    // 15 points, would show up as 30.
    EXPECT_TRUE(rtf.contains("\\fs28"));
    EXPECT_FALSE(rtf.contains("\\fs30"));
    QFile::remove(path);
}

} // namespace
