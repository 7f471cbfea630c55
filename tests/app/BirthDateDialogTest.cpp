// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include <QLabel>
#include <QPushButton>

#include <QClipboard>
#include <QGuiApplication>

namespace {

using namespace testsupport;
using namespace vorselin::app;

// Drives the birth date dialog with key and mouse events and checks its layout, its refusals, its
// ways of cancelling and what it keeps for the next showing. AskBirthDate doesn't return until the
// dialog closes, so the steps for a showing are registered beforehand, with WhenModal or
// TypeDateAndEnter, and run while it is open. Those steps have to end by closing the dialog, by
// acceptance or by cancelling. The paste cases measure the heap around a huge paste, and the last
// test builds its own dialog under a larger font.
class BirthDateDialogTest : public WidgetTest {
  protected:
    BirthDateDialog dialog;
};

TEST_F(BirthDateDialogTest, LayoutAndTabOrder) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ворселин!"));
    EXPECT_EQ(dialog.size(), QSize(235, 132));
    EXPECT_EQ(dialog.QuestionLabel()->text(), QStringLiteral("Когда Вы родились?"));
    EXPECT_EQ(dialog.ExampleLabel()->text(), QStringLiteral("Введите (пример - 01.01.1998):"));
    EXPECT_EQ(dialog.DateEdit()->geometry(), QRect(20, 60, 201, 21));
    EXPECT_EQ(dialog.CancelButton()->geometry(), QRect(19, 95, 75, 25));
    EXPECT_EQ(dialog.CalculateButton()->geometry(), QRect(99, 95, 118, 25));
    EXPECT_EQ(dialog.CalculateButton()->text(), QStringLiteral("Рассчет"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("Отмена"));
    EXPECT_TRUE(dialog.CalculateButton()->isDefault());
    EXPECT_EQ(dialog.DateEdit()->maxLength(), BirthDateDialog::LongestText);

    dialog.show();
    // Keyboard focus exists only in an active window; without this wait focusWidget() could be
    // null and the key clicks below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.DateEdit());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab order differs from the order on screen: «Отмена» stands to the left (x 19 against 99),
    // but Tab reaches «Рассчет» first.
    EXPECT_EQ(QApplication::focusWidget(), dialog.CalculateButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.CancelButton());
    dialog.hide();
}

TEST_F(BirthDateDialogTest, RejectedTextKeepsTheDialogOpenThenAcceptedCloses) {
    WhenModal<BirthDateDialog>([](BirthDateDialog& d) {
        QTest::keyClicks(d.DateEdit(), "5/6/75");
        EXPECT_FALSE(d.HintLabel()->isVisible());
        QTest::keyClick(d.DateEdit(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.DateEdit()->text(), "5/6/75");
        // What it waits for, on screen under the field and in the field's description.
        EXPECT_TRUE(d.HintLabel()->isVisible());
        EXPECT_EQ(d.HintLabel()->text(),
                  QStringLiteral("ожидается ДД.ММ.ГГГГ, например 01.01.1998"));
        EXPECT_TRUE(d.DateEdit()->accessibleDescription().startsWith(d.HintLabel()->text()));
        const QRect hint = d.HintLabel()->geometry();
        EXPECT_FALSE(hint.intersects(d.DateEdit()->geometry()));
        EXPECT_FALSE(hint.intersects(d.CalculateButton()->geometry()));
        // The label's size hint is the room its text needs, so a hint wider than the label would
        // be cut.
        EXPECT_LE(d.HintLabel()->sizeHint().width(), hint.width());
        // Select all first, so that the next keys replace the refused text instead of adding to
        // it.
        QTest::keyClick(d.DateEdit(), Qt::Key_A, Qt::ControlModifier);
        // Blanks around the numbers are allowed: this text has to come back as 12, 3, 1980. The
        // edit alone hides the hint, before any button is pressed.
        QTest::keyClicks(d.DateEdit(), QStringLiteral(" 12 . 03 . 1980"));
        EXPECT_FALSE(d.HintLabel()->isVisible());
        QTest::mouseClick(d.CalculateButton(), Qt::LeftButton);
    });
    EXPECT_EQ(AskBirthDate(dialog), (vorselin::BirthDate{12, 3, 1980}));
}

// The refusal names the number out of range, and fits under the field; a text with no date in
// it is told the form.
TEST_F(BirthDateDialogTest, RefusalNamesWhatIsWrong) {
    QStringList told;
    WhenModal<BirthDateDialog>([&told](BirthDateDialog& d) {
        // The first three each have one number out of range, 1889 being just below the lowest
        // year, 1890. The two-digit year in the last counts as a wrong form, not as a year out of
        // range.
        for (const char* text : {"31.13.1990", "32.12.1990", "1.1.1889", "31.12.90"}) {
            QTest::keyClick(d.DateEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.DateEdit(), QString::fromUtf8(text));
            QTest::keyClick(d.DateEdit(), Qt::Key_Return);
            EXPECT_TRUE(d.HintLabel()->isVisible()) << text;
            EXPECT_LE(d.HintLabel()->sizeHint().width(), d.HintLabel()->width()) << text;
            EXPECT_TRUE(d.DateEdit()->accessibleDescription().startsWith(d.HintLabel()->text()));
            told << d.HintLabel()->text();
        }
        // All four texts were refused, so the dialog is still open and has to be dismissed for
        // AskBirthDate to return.
        d.reject();
    });
    EXPECT_FALSE(AskBirthDate(dialog));
    EXPECT_EQ(told, (QStringList{QStringLiteral("месяц 13 вне диапазона от 1 до 12"),
                                 QStringLiteral("день 32 вне диапазона от 1 до 31"),
                                 QStringLiteral("год 1889 вне диапазона от 1890 до 9999"),
                                 QStringLiteral("ожидается ДД.ММ.ГГГГ, например 01.01.1998")}));
}

TEST_F(BirthDateDialogTest, TextStaysSelectedForTheNextShowing) {
    TypeDateAndEnter("01.01.1998");
    ASSERT_TRUE(AskBirthDate(dialog));
    bool checked = false;
    WhenModal<BirthDateDialog>([&](BirthDateDialog& dlg) {
        EXPECT_TRUE(dlg.DateEdit()->hasFocus());
        EXPECT_EQ(dlg.DateEdit()->text(), "01.01.1998");
        // Selected text is replaced by the first key typed, so a new date needs no deleting.
        EXPECT_EQ(dlg.DateEdit()->selectedText(), "01.01.1998");
        checked = true;
        QTest::keyClick(dlg.DateEdit(), Qt::Key_Escape);
    });
    // Cancel: no date, whatever the text says.
    EXPECT_FALSE(AskBirthDate(dialog));
    EXPECT_TRUE(checked);
    // Enter on «Отмена» with the keyboard cancels too.
    WhenModal<BirthDateDialog>([](BirthDateDialog& dlg) {
        // Two tabs from the date field: over «Рассчет» to «Отмена».
        QTest::keyClick(dlg.DateEdit(), Qt::Key_Tab);
        QTest::keyClick(dlg.DateEdit(), Qt::Key_Tab);
        ASSERT_TRUE(dlg.CancelButton()->hasFocus());
        // «Рассчет» is the default button and the field holds a valid date, so an Enter that went
        // there would return a date.
        QTest::keyClick(dlg.CancelButton(), Qt::Key_Return);
    });
    EXPECT_FALSE(AskBirthDate(dialog));
    EXPECT_EQ(dialog.DateEdit()->text(), "01.01.1998");
}

TEST_F(BirthDateDialogTest, CloseBoxCancels) {
    WhenModal<BirthDateDialog>([](BirthDateDialog& d) {
        // A valid date, so the empty result below can only come from closing.
        QTest::keyClicks(d.DateEdit(), "01.01.1998");
        d.close();
    });
    EXPECT_FALSE(AskBirthDate(dialog));
}

struct PasteCase {
    const char* Name;
    QString Head; // before ten megabytes of text that holds no date
    QString Tail; // after them
    bool Accepted;
};

// Each case gets a fresh dialog, so no text is left over from an earlier paste.
class LongPaste : public WidgetTest, public testing::WithParamInterface<PasteCase> {
  protected:
    BirthDateDialog dialog;
};

// Ten megabytes pasted into the shown dialog: it keeps the first part of the text, so its
// memory stays small, and a date there is still found.
TEST_P(LongPaste, KeepsTheFirstPartOnly) {
    const PasteCase& c = GetParam();
    QString junk;
    junk.reserve(10 << 20);
    while (junk.size() < (10 << 20)) {
        // One piece is 14 UTF-16 units, the emoji taking two, so the loop stops after 748983
        // pieces at 10485762 units.
        junk += QStringLiteral("Ж😀\t\x01 абв xyz ");
    }
    QGuiApplication::clipboard()->setText(c.Head + junk + c.Tail);
    // Frees the test's own copy before the first measurement. The clipboard keeps its copy until
    // after the second, so that one weighs equally on both.
    junk.clear();
    junk.squeeze();

    size_t heapBefore = 0;
    size_t heapAfter = 0;
    qsizetype kept = 0;
    const auto pasted = WhenModal<BirthDateDialog>([&](BirthDateDialog& d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.grab(); // painted once before, as on screen
        heapBefore = HeapInUse();
        QTest::keyClick(d.DateEdit(), Qt::Key_V, Qt::ControlModifier);
        // Painting and pending events come before the second measurement, so that what they
        // allocate for the new text is counted too.
        d.repaint();
        d.grab();
        QApplication::processEvents();
        heapAfter = HeapInUse();
        kept = d.DateEdit()->text().size();
        QTest::keyClick(d.DateEdit(), Qt::Key_Return);
        // Refused text leaves the dialog open, and Escape then ends the showing without a date.
        if (d.isVisible()) {
            QTest::keyClick(d.DateEdit(), Qt::Key_Escape);
        }
    });
    const std::optional<vorselin::BirthDate> accepted = AskBirthDate(dialog);
    // Had the steps not run, both heap figures would still be 0 and the limit below would pass
    // without testing anything.
    ASSERT_TRUE(*pasted);
    QGuiApplication::clipboard()->clear();

    EXPECT_EQ(kept, BirthDateDialog::LongestText);
    // Far below what the pasted text itself takes (20 MB as UTF-16).
    EXPECT_LT(heapAfter, heapBefore + (8u << 20))
        << "heap grew from " << heapBefore << " to " << heapAfter << " bytes";
    EXPECT_EQ(accepted,
              c.Accepted ? std::optional(vorselin::BirthDate{29, 12, 1975}) : std::nullopt);
}

// In DateAfterAParagraph the date takes characters 2000 to 2009, so it is found only if at least
// 2010 are kept. DateAtTheEnd has a valid date too, but past the part kept, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongPaste,
    testing::Values(PasteCase{"DateFirst", "29.12.1975 ", "", true},
                    PasteCase{"DateAfterAParagraph", QString(2000, QLatin1Char('x')) + "29.12.1975",
                              "", true},
                    PasteCase{"NoDate", "", "", false},
                    PasteCase{"DateAtTheEnd", "", "29.12.1975", false}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.Name); });

} // namespace

namespace {

// A larger desktop font makes the dialog and its text larger: every caption whole, inside it.
TEST(BirthDateDialogFont, FollowsALargerDesktopFont) {
    const testsupport::DesktopFont desktop(15);
    {
        // The inner block destroys the dialog before the desktop font object goes.
        vorselin::app::BirthDateDialog dialog;
        EXPECT_GE(dialog.font().pixelSize(), 18);
        // 235 is the width the layout test expects without the larger font.
        EXPECT_GT(dialog.width(), 235);
        for (QLabel* label : {dialog.QuestionLabel(), dialog.ExampleLabel()}) {
            EXPECT_TRUE(dialog.rect().contains(label->geometry())) << label->text().toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width());
        }
        EXPECT_LE(dialog.HintLabel()->sizeHint().width(), dialog.HintLabel()->width());
        EXPECT_TRUE(dialog.rect().contains(dialog.CalculateButton()->geometry()));
    }
}

} // namespace
