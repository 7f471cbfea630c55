// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/AboutBox.h"
#include "app/ScreenFit.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <map>
#include <ostream>

// Rectangles in failure messages as x,y wxh.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

using namespace testsupport;
using namespace vorselin::app;

struct FitCase {
    const char* name;
    QSize wanted;
    QRect area;
    QPoint centre;
    QRect expected; // the client rectangle
};

const QMargins Frame(4, 23, 4, 4);

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, ClientShrunkAndPlacedSoTheFrameStaysInside) {
    const FitCase& c = GetParam();
    const QRect got = FitInside(c.wanted, Frame, c.area, c.centre);
    EXPECT_EQ(got, c.expected);
    EXPECT_TRUE(c.area.contains(got.marginsAdded(Frame)));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Fit,
    ::testing::Values(
        // 949 x 671 outside, centred where it fits, as at 1280 x 1024.
        FitCase{"Fits", {941, 644}, {0, 0, 1280, 1024}, {640, 512}, {170, 200, 941, 644}},
        // 1280 x 1024 at scale 2 and 1366 x 768 at 1.25 less a panel: shrunk to the area.
        FitCase{"Scale2", {941, 644}, {0, 0, 640, 512}, {320, 256}, {4, 23, 632, 485}},
        FitCase{"Laptop", {941, 644}, {0, 0, 1093, 590}, {546, 295}, {76, 23, 941, 563}},
        // A second screen to the right; a centre near its corner moves the window inside.
        FitCase{"Offset", {300, 200}, {1280, 0, 640, 480}, {1900, 470}, {1616, 276, 300, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

const QScreen* SmallScreen() {
    for (const QScreen* s : QGuiApplication::screens()) {
        if (s->name() == QStringLiteral("Small")) {
            return s;
        }
    }
    return nullptr;
}

// The windows as a user meets them on a screen too small for the main window.
class Windows : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        small = SmallScreen();
        ASSERT_NE(small, nullptr) << "the tests' screens are not configured";
    }
    // Shows the form on screen with a report in it.
    void ShowWithReport(const QScreen* screen) {
        form.setScreen(const_cast<QScreen*>(screen));
        PlaceOnScreen(form, QSize(941, 644));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        TypeDateAndEnter(QStringLiteral("17.08.1969"));
        form.NewReport();
        ASSERT_FALSE(form.IsEmpty());
    }
    bool Inside(const QWidget& w) const {
        return small->availableGeometry().contains(w.frameGeometry());
    }

    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
    const QScreen* small = nullptr;
};

TEST_F(Windows, MainWindowKeepsItsSizeWhereItFitsAndShrinksInsideASmallScreen) {
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(desktop, QRect(0, 0, 1280, 1024));
    // 949 x 671 with the frame, centred.
    EXPECT_EQ(form.geometry(), QRect(169, 199, 941, 644));

    ShowWithReport(small);
    EXPECT_EQ(form.screen(), small);
    EXPECT_LT(form.width(), 941);
    EXPECT_LT(form.height(), 644);
    EXPECT_TRUE(Inside(form)) << ::testing::PrintToString(form.frameGeometry());
}

// Each dialog, shown twice: inside the small screen, at the same place both times, and the
// main window has the keyboard again once it is closed.
TEST_F(Windows, EveryDialogInsideAtTheSamePlaceAndTheKeyboardBackAfter) {
    ASSERT_NO_FATAL_FAILURE(ShowWithReport(small));
    std::map<std::string, std::vector<QRect>> places;
    const auto look = [&](QDialog& d) {
        EXPECT_EQ(d.screen(), small) << d.objectName().toStdString();
        EXPECT_TRUE(Inside(d)) << d.objectName().toStdString() << " "
                               << ::testing::PrintToString(d.frameGeometry());
        places[d.metaObject()->className()].push_back(d.geometry());
    };
    const auto commands = std::vector<std::pair<const char*, std::function<void()>>>{
        {"date",
         [&] {
             WhenModal<BirthDateDialog>([&](BirthDateDialog& d) {
                 look(d);
                 d.reject();
             });
             form.NewReport();
         }},
        {"save",
         [&] {
             WhenModal<QFileDialog>([&](QFileDialog& d) {
                 look(d);
                 d.reject();
             });
             form.Save();
         }},
        {"print",
         [&] {
             WhenModal<QPrintDialog>([&](QPrintDialog& d) {
                 look(d);
                 d.reject();
             });
             form.Print();
         }},
        {"font",
         [&] {
             WhenModal<QFontDialog>([&](QFontDialog& d) {
                 look(d);
                 d.reject();
             });
             form.ChooseFont();
         }},
        {"about",
         [&] {
             WhenModal<AboutBox>([&](AboutBox& d) {
                 look(d);
                 d.reject();
             });
             form.ShowAbout();
         }},
        {"message",
         [&] {
             WhenModal<QMessageBox>([&](QMessageBox& d) {
                 look(d);
                 d.reject();
             });
             ShowMessage(&form, QMessageBox::Information, QStringLiteral("Текст"));
         }},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, run] : commands) {
            run();
            EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &form; }, 2000))
                << name << ": the keyboard stays with "
                << (QApplication::activeWindow()
                        ? QApplication::activeWindow()->objectName().toStdString()
                        : std::string("nobody"));
        }
    }
    for (const auto& [name, rects] : places) {
        ASSERT_EQ(rects.size(), 2u) << name;
        EXPECT_EQ(rects[0], rects[1]) << name;
    }
}

// A dialog laid out wider than its screen (the print dialog at 800 x 600 and a scale of 2)
// gives up its buttons' padding and icons and its wide margins, and then fits.
TEST_F(Windows, ADialogWiderThanItsScreenGivesUpPaddingAndFits) {
    const int room = QGuiApplication::primaryScreen()->availableGeometry().width();
    QDialog dialog;
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addWidget(buttons);
    QList<QPushButton*> all;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b =
            buttons->addButton(QStringLiteral("Кнопка %1").arg(i), QDialogButtonBox::ActionRole);
        b->setIcon(dialog.style()->standardIcon(QStyle::SP_DialogOkButton));
        all << b;
    }
    // Padded to a quarter of the screen less a little: too wide with the margins.
    for (QPushButton* b : all) {
        b->setMinimumWidth(room / 4 - 10);
    }
    ASSERT_GT(dialog.minimumSizeHint().width(), room);
    FitToScreen(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_LE(dialog.minimumSizeHint().width(), room);
    for (QPushButton* b : all) {
        EXPECT_GE(b->width() == 0 ? b->sizeHint().width() : b->width(),
                  b->fontMetrics().horizontalAdvance(b->text()));
    }
}

TEST_F(Windows, FixedDialogsHaveACloseButtonOnly) {
    AboutBox about(&form);
    QMessageBox box(QMessageBox::Information, QString(), QString(), QMessageBox::Ok, &form,
                    FixedDialogFlags);
    for (const QWidget* w : std::initializer_list<const QWidget*>{&dialog, &about, &box}) {
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << w->objectName().toStdString();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << w->objectName().toStdString();
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            << w->objectName().toStdString();
    }
}

} // namespace
