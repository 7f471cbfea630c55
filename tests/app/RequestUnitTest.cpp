// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include <QLabel>
#include <QPushButton>

#include <QClipboard>
#include <QGuiApplication>

namespace {

using namespace testsupport;

// Drives the birth date dialog the way a user does, by keys, mouse and clipboard, and checks the
// day, month and year that come back. Asking blocks while the dialog is open, so each test that
// asks registers its handler first (WhenModal or TypeDateAndEnter) and then makes the call, during
// which the handler runs. The handler has to leave the dialog closed, or the call would not
// return. A fixture holds one dialog for the whole test, so a second showing starts with what the
// first left in it.
class BirthDateDialog : public WidgetTest {
  protected:
    bool Ask(uint16_t& d, uint16_t& m, uint16_t& y) { return AskBirthDate(dialog, d, m, y); }
    TOKBottomDlg dialog;
};

TEST_F(BirthDateDialog, LayoutAndTabOrder) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ворселин!"));
    EXPECT_EQ(dialog.size(), QSize(235, 132));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Когда Вы родились?"));
    EXPECT_EQ(dialog.Label4->text(), QStringLiteral("Введите (пример - 01.01.1998):"));
    EXPECT_EQ(dialog.EDate->geometry(), QRect(20, 60, 201, 21));
    EXPECT_EQ(dialog.CancelBtn->geometry(), QRect(19, 95, 75, 25));
    EXPECT_EQ(dialog.OKBtn->geometry(), QRect(99, 95, 118, 25));
    EXPECT_EQ(dialog.OKBtn->text(), QStringLiteral("Рассчет"));
    EXPECT_EQ(dialog.CancelBtn->text(), QStringLiteral("Отмена"));
    EXPECT_TRUE(dialog.OKBtn->isDefault());
    EXPECT_EQ(dialog.EDate->maxLength(), TOKBottomDlg::LongestText);

    dialog.show();
    // The application has no focus widget until one of its windows is active, and the keys below
    // are sent to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.EDate);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.OKBtn);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Cancel comes last in the tab order although it stands to the left of OK (x 19 against 99).
    EXPECT_EQ(QApplication::focusWidget(), dialog.CancelBtn);
    dialog.hide();
}

TEST_F(BirthDateDialog, RejectedTextKeepsTheDialogOpenThenAcceptedCloses) {
    WhenModal<TOKBottomDlg>([](TOKBottomDlg& d) {
        QTest::keyClicks(d.EDate, "5/6/75");
        QTest::keyClick(d.EDate, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.EDate->text(), "5/6/75");
        // Select all, so that the next text replaces the rejected one instead of being added to
        // it.
        QTest::keyClick(d.EDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.EDate, QStringLiteral(" 12 . 03 . 1980"));
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    uint16_t d = 0, m = 0, y = 0;
    EXPECT_TRUE(Ask(d, m, y));
    EXPECT_EQ(d, 12);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(y, 1980);
}

TEST_F(BirthDateDialog, TextStaysSelectedForTheNextShowing) {
    TypeDateAndEnter("01.01.1998");
    uint16_t d = 0, m = 0, y = 0;
    ASSERT_TRUE(Ask(d, m, y));
    // Set inside the handler; without it the expectations there could be skipped unnoticed.
    bool checked = false;
    WhenModal<TOKBottomDlg>([&](TOKBottomDlg& dlg) {
        EXPECT_TRUE(dlg.EDate->hasFocus());
        EXPECT_EQ(dlg.EDate->text(), "01.01.1998");
        EXPECT_EQ(dlg.EDate->selectedText(), "01.01.1998");
        checked = true;
        QTest::keyClick(dlg.EDate, Qt::Key_Escape);
    });
    // Cancel: false, whatever the text says.
    EXPECT_FALSE(Ask(d, m, y));
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialog.EDate->text(), "01.01.1998");
}

TEST_F(BirthDateDialog, CloseBoxCancels) {
    WhenModal<TOKBottomDlg>([](TOKBottomDlg& d) {
        QTest::keyClicks(d.EDate, "01.01.1998");
        // The field holds a valid date at this point, so the false result comes from the closing
        // alone.
        d.close();
    });
    uint16_t d = 0, m = 0, y = 0;
    EXPECT_FALSE(Ask(d, m, y));
}

// The clipboard gets Head, the junk and Tail in that order; Accepted tells whether Enter finds a
// date in the part the dialog keeps.
struct PasteCase {
    const char* Name;
    QString Head; // before ten megabytes of text that holds no date
    QString Tail; // after them
    bool Accepted;
};

class LongPaste : public WidgetTest, public testing::WithParamInterface<PasteCase> {
  protected:
    TOKBottomDlg dialog;
};

// Ten megabytes pasted into the shown dialog: it keeps the first part of the text, so its
// memory stays small, and a date there is still found.
TEST_P(LongPaste, KeepsTheFirstPartOnly) {
    const PasteCase& c = GetParam();
    QString junk;
    junk.reserve(10 << 20);
    while (junk.size() < (10 << 20)) {
        // Two-unit characters, a tab and a control character are mixed in, so the cut is tried on
        // more than plain letters.
        junk += QStringLiteral("Ж😀\t\x01 абв xyz ");
    }
    QGuiApplication::clipboard()->setText(c.Head + junk + c.Tail);
    junk.clear();
    junk.squeeze();

    size_t heapBefore = 0;
    size_t heapAfter = 0;
    qsizetype kept = 0;
    const auto pasted = WhenModal<TOKBottomDlg>([&](TOKBottomDlg& d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.grab(); // painted once before, as on screen
        // Read after the first painting, so what that allocates does not count as growth from the
        // paste.
        heapBefore = HeapInUse();
        QTest::keyClick(d.EDate, Qt::Key_V, Qt::ControlModifier);
        d.repaint();
        d.grab();
        QApplication::processEvents();
        heapAfter = HeapInUse();
        kept = d.EDate->text().size();
        QTest::keyClick(d.EDate, Qt::Key_Return);
        // Enter leaves the dialog open when the kept text has no date; Escape then closes it so
        // that AskBirthDate can return.
        if (d.isVisible()) {
            QTest::keyClick(d.EDate, Qt::Key_Escape);
        }
    });
    uint16_t day = 0, month = 0, year = 0;
    const bool accepted = AskBirthDate(dialog, day, month, year);
    // Had the handler not run, both heap readings would still be 0 and the memory check below
    // would pass without having measured anything.
    ASSERT_TRUE(*pasted);
    QGuiApplication::clipboard()->clear();

    EXPECT_EQ(kept, TOKBottomDlg::LongestText);
    // Far below what the pasted text itself takes (20 MB as UTF-16).
    EXPECT_LT(heapAfter, heapBefore + (8u << 20))
        << "heap grew from " << heapBefore << " to " << heapAfter << " bytes";
    EXPECT_EQ(accepted, c.Accepted);
    if (c.Accepted) {
        EXPECT_EQ(day, 29);
        EXPECT_EQ(month, 12);
        EXPECT_EQ(year, 1975);
    }
}

// DateAfterAParagraph needs at least 2010 characters kept, 2000 of filler and 10 of date. In
// DateAtTheEnd the date lies behind the ten megabytes, so it is cut off and Enter is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongPaste,
    testing::Values(PasteCase{"DateFirst", "29.12.1975 ", "", true},
                    PasteCase{"DateAfterAParagraph", QString(2000, QLatin1Char('x')) + "29.12.1975",
                              "", true},
                    PasteCase{"NoDate", "", "", false},
                    PasteCase{"DateAtTheEnd", "", "29.12.1975", false}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.Name); });

} // namespace
