// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include <QLabel>
#include <QPushButton>

#include <limits>

namespace {

using namespace testsupport;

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
    EXPECT_EQ(dialog.EDate->maxLength(), std::numeric_limits<int>::max());

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.EDate);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.OKBtn);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.CancelBtn);
    dialog.hide();
}

TEST_F(BirthDateDialog, RejectedTextKeepsTheDialogOpenThenAcceptedCloses) {
    WhenModal<TOKBottomDlg>([](TOKBottomDlg& d) {
        QTest::keyClicks(d.EDate, "5/6/75");
        QTest::keyClick(d.EDate, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.EDate->text(), "5/6/75");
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
        d.close();
    });
    uint16_t d = 0, m = 0, y = 0;
    EXPECT_FALSE(Ask(d, m, y));
}

TEST_F(BirthDateDialog, PastedMegabyteIsKeptWholeAndParsed) {
    QString big;
    while (big.size() < (1 << 20)) {
        big += QStringLiteral("Ж😀\t\x01 ");
    }
    WhenModal<TOKBottomDlg>([&](TOKBottomDlg& d) {
        d.EDate->setText(big); // as a paste does
        QTest::keyClick(d.EDate, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()); // nothing in it is a date
        EXPECT_EQ(d.EDate->text().size(), big.size());
        d.EDate->setText(big + "29.12.1975");
        QTest::keyClick(d.EDate, Qt::Key_Return);
    });
    uint16_t d = 0, m = 0, y = 0;
    EXPECT_TRUE(Ask(d, m, y));
    EXPECT_EQ(d, 29);
    EXPECT_EQ(y, 1975);
}

} // namespace
