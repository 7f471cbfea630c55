// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/Buttons.h"

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace {

using namespace vorselin::app;

// The application's style for one test, then the one before it again.
class StyleFor {
  public:
    explicit StyleFor(const char* name) : FBefore(QApplication::style()->name()) {
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(name)));
    }
    ~StyleFor() { QApplication::setStyle(QStyleFactory::create(FBefore)); }

  private:
    QString FBefore;
};

QColor TopEdge(QPushButton* button) {
    const QImage shot = button->grab().toImage();
    return shot.pixelColor(shot.width() / 2, 0);
}

// In the styles a desktop without a theme gets, the date dialog's default button has a frame
// in the highlight colour that the other button has not, and loses it when it is no longer
// the default. The captions are not touched.
TEST(DialogButtons, TheDefaultButtonIsFramedInEveryStyle) {
    for (const char* style : {"Fusion", "Windows"}) {
        SCOPED_TRACE(style);
        StyleFor using_(style);
        vorselin::app::BirthDateDialog dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QPushButton* calculate = dialog.CalculateButton();
        QPushButton* cancel = dialog.CancelButton();
        ASSERT_NE(calculate, nullptr);
        ASSERT_NE(cancel, nullptr);
        const QColor highlight = calculate->palette().color(QPalette::Highlight);
        EXPECT_TRUE(calculate->isDefault());
        EXPECT_EQ(TopEdge(calculate), highlight);
        EXPECT_NE(TopEdge(cancel), highlight);
        EXPECT_EQ(calculate->text(), QStringLiteral("Рассчет"));

        calculate->setDefault(false);
        EXPECT_NE(TopEdge(calculate), highlight);
    }
}

// A laid-out button keeps a line's height of room on each side of its caption, however short
// the style makes it.
TEST(DialogButtons, PaddedButtonsLeaveRoomBesideTheCaption) {
    for (const char* style : {"Fusion", "Windows"}) {
        SCOPED_TRACE(style);
        StyleFor using_(style);
        for (const QString& caption : {QStringLiteral("Копировать всё"), QStringLiteral("OK")}) {
            QPushButton button(caption);
            PadButton(&button);
            const QFontMetrics metrics(button.font());
            button.adjustSize();
            EXPECT_GE(button.width(), metrics.horizontalAdvance(caption) + 2 * metrics.height());
        }
    }
}

} // namespace
