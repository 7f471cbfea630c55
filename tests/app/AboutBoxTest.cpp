// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/AboutBox.h"

#include <QDesktopServices>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace {

using namespace testsupport;
using namespace vorselin::app;

// Stands in for the system's mail program.
class MailCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> Opened;
  public slots:
    // Qt finds this slot by the name given to setUrlHandler, so a rename here compiles but leaves
    // the link uncaught. It also needs Q_OBJECT and the moc include further down.
    void Open(const QUrl& url) { Opened << url; }
};

class AboutBoxTest : public WidgetTest {};

// The object name of a widget and its expected geometry in its parent's coordinates.
struct Place {
    const char* name;
    QRect geometry;
};

TEST_F(AboutBoxTest, LayoutCaptionsAndFonts) {
    AboutBox box(nullptr);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("О программе..."));
    EXPECT_EQ(box.size(), QSize(333, 212));
    // Equal limits mean that the user cannot resize the box.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_EQ(box.font().pixelSize(), 11);
    EXPECT_EQ(box.font().family(), QStringLiteral("MS Sans Serif"));

    // Positions inside the panel, the button's on the box itself.
    for (const Place& p :
         {Place{"panel", {8, 8, 318, 196}}, Place{"picture", {8, 8, 90, 180}},
          Place{"productName", {117, 16, 176, 16}}, Place{"version", {168, 40, 64, 13}},
          Place{"bookLabel", {116, 56, 179, 13}}, Place{"description", {103, 82, 209, 63}},
          Place{"okButton", {151, 163, 125, 29}}}) {
        // The search goes by object name through all levels, so these names are part of what the
        // test fixes.
        const auto* w = box.findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(w, nullptr) << p.name;
        // Text labels keep their exact corner but may be up to 4 pixels wider than planned:
        // productName may take 176 to 180, and its text must fit in that. The picture, the panel
        // and the other widgets must match exactly.
        if (qobject_cast<const QLabel*>(w) && w != box.Picture()) {
            // A label grows where its text needs more room in the face it gets here.
            EXPECT_EQ(w->pos(), p.geometry.topLeft()) << p.name;
            EXPECT_GE(w->width(), std::max(p.geometry.width(), w->sizeHint().width())) << p.name;
            EXPECT_GE(w->height(), p.geometry.height()) << p.name;
            EXPECT_LE(w->width(), p.geometry.width() + 4) << p.name;
        } else {
            EXPECT_EQ(w->geometry(), p.geometry) << p.name;
        }
        // Only the panel and the button sit directly on the box. The names are compared as
        // string_view, since comparing the bare pointers would not compare the text.
        EXPECT_EQ(w->parentWidget(),
                  std::string_view(p.name) == "panel" || std::string_view(p.name) == "okButton"
                      ? static_cast<QWidget*>(&box)
                      : box.Panel())
            << p.name;
    }
    EXPECT_EQ(box.ProductName()->text(), QStringLiteral("Ворселин !"));
    EXPECT_EQ(box.VersionLabel()->text(), QStringLiteral("Версия 1.9 b"));
    EXPECT_EQ(box.BookLabel()->text(), QStringLiteral("По книге \"Тарамонда!\""));
    EXPECT_EQ(box.OkButton()->text(), QStringLiteral("OK"));
    // These two stand out from the box's 11-pixel font.
    for (QWidget* w :
         {static_cast<QWidget*>(box.ProductName()), static_cast<QWidget*>(box.OkButton())}) {
        EXPECT_EQ(w->font().pixelSize(), 13);
        EXPECT_TRUE(w->font().bold());
    }
    EXPECT_FALSE(box.VersionLabel()->font().bold());
    EXPECT_TRUE(box.OkButton()->isDefault());

    // The spaces at the ends of the lines are part of the expected text.
    EXPECT_EQ(
        box.Description()->toPlainText().split(QLatin1Char('\n')),
        (QStringList{" Эта программа позволяет рассчитать ", "основные характеристики человека",
                     "(в т.ч. цели и задачи жизни) ", "по дате его рождения! "}));
    EXPECT_TRUE(box.Description()->isReadOnly());
    EXPECT_EQ(box.Description()->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(box.Description()->frameShape(), QFrame::Box);
    EXPECT_EQ(box.Description()->frameShadow(), QFrame::Plain);
    // The text field has the colour of the window behind it, so it does not look like a field to
    // type in.
    EXPECT_EQ(box.Description()->palette().color(QPalette::Base),
              box.palette().color(QPalette::Window));
    // Every line shows in full: none wraps.
    EXPECT_EQ(box.Description()->document()->documentLayout()->documentSize().height(), 4);

    // A 90 x 180 picture without transparency, a hand cursor and the hint with the address.
    const QImage picture = box.Picture()->pixmap().toImage();
    EXPECT_EQ(picture.size(), QSize(90, 180));
    EXPECT_FALSE(picture.hasAlphaChannel());
    EXPECT_EQ(box.Picture()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(box.Picture()->toolTip(), QStringLiteral("Письмо автору: ") + AuthorEmail());
    // Keeps the hint's check meaningful: with an empty address it would still pass.
    EXPECT_TRUE(AuthorEmail().contains(QLatin1Char('@')));
}

TEST_F(AboutBoxTest, EnterPressesOkAndEachShowingIsANewBoxDestroyedAfter) {
    QWidget owner;
    // A QPointer does not own its box and turns null when the box is destroyed, which is how the
    // end of each box is seen.
    std::vector<QPointer<AboutBox>> shown;
    // Neither Accepted nor Rejected, so a box that never finishes is noticed.
    int result = -1;
    for (int i = 0; i < 2; ++i) {
        // Set up before ShowAboutBox, as the box is answered while that call is still running.
        WhenModal<AboutBox>([&](AboutBox& box) {
            shown.emplace_back(&box);
            EXPECT_EQ(box.parentWidget(), &owner);
            QObject::connect(&box, &QDialog::finished, [&result](int r) { result = r; });
            // Sent to the box and not to the button, so it is the default button that has to
            // respond.
            QTest::keyClick(&box, Qt::Key_Return);
        });
        ShowAboutBox(&owner);
        EXPECT_EQ(result, QDialog::Accepted);
    }
    // Shows that the handler ran in both rounds, and guards the indexing below.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].isNull());
    EXPECT_TRUE(shown[1].isNull());
}

class MailLink : public AboutBoxTest, public ::testing::WithParamInterface<Qt::MouseButton> {
  protected:
    // The base is set up first and torn down last, with the handler in place only in between.
    void SetUp() override {
        AboutBoxTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "Open");
    }
    void TearDown() override {
        // Handlers are kept per scheme for the whole application. Taking this one back leaves
        // mailto unhandled for the test that needs no mail program.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        AboutBoxTest::TearDown();
    }
    // GoogleTest makes a new fixture for each test, so the list of opened addresses starts empty.
    MailCatcher mail;
};

TEST_P(MailLink, AnyButtonReleasedOverThePictureWritesToTheAuthorAndCloses) {
    QPointer<AboutBox> shown;
    int result = -1;
    WhenModal<AboutBox>([&](AboutBox& box) {
        shown = &box;
        QObject::connect(&box, &QDialog::finished, [&result](int r) { result = r; });
        // The middle of the 90 x 180 picture; mouseClick sends both the press and the release.
        QTest::mouseClick(box.Picture(), GetParam(), Qt::NoModifier, QPoint(45, 90));
    });
    ShowAboutBox(nullptr);

    // Exactly one message per click. The assertion also stops the test before front() could be
    // called on an empty list.
    ASSERT_EQ(mail.Opened.size(), 1);
    EXPECT_EQ(mail.Opened.front().toString(), QStringLiteral("mailto:") + AuthorEmail());
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(shown.isNull());
}

// No mail program: the address is told in a text that can be selected and copied.
TEST_F(AboutBoxTest, WithoutAMailProgramTheAddressIsShownToCopy) {
    // Copied out of the message box, which has closed by the time these are checked.
    QString told;
    bool selectable = false;
    WhenModal<AboutBox>([&](AboutBox& box) {
        // Set up inside the first handler and before the click, since the message box may open
        // before the click returns.
        WhenModal<QMessageBox>([&](QMessageBox& m) {
            told = m.text();
            selectable = m.textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
            m.accept();
        });
        QTest::mouseClick(box.Picture(), Qt::LeftButton, Qt::NoModifier, QPoint(45, 90));
    });
    ShowAboutBox(nullptr);
    EXPECT_TRUE(told.contains(AuthorEmail())) << told.toStdString();
    EXPECT_TRUE(selectable);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MailLink,
                         ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton),
                         [](const ::testing::TestParamInfo<Qt::MouseButton>& info) {
                             // These become the ends of the test names. Any button other than left
                             // and right is called "Middle", so adding a fourth value needs a name
                             // of its own: GoogleTest refuses duplicates.
                             return std::string(info.param == Qt::LeftButton    ? "Left"
                                                : info.param == Qt::RightButton ? "Right"
                                                                                : "Middle");
                         });

// The keyboard reaches the link with Tab from OK, and Enter or Space on it writes to the author.
class MailKey : public AboutBoxTest, public ::testing::WithParamInterface<Qt::Key> {
  protected:
    // The same catching as in MailLink, whose parameter is a mouse button and so cannot carry a
    // key.
    void SetUp() override {
        AboutBoxTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "Open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        AboutBoxTest::TearDown();
    }
    MailCatcher mail;
};

TEST_P(MailKey, TabReachesThePictureAndItsKeyWritesToTheAuthor) {
    int result = -1;
    bool reached = false;
    WhenModal<AboutBox>([&](AboutBox& box) {
        QObject::connect(&box, &QDialog::finished, [&result](int r) { result = r; });
        // Each Tab goes to whatever has the focus at that moment. The limit of three makes a
        // broken tab order fail the test instead of looping forever.
        for (int i = 0; i < 3 && QApplication::focusWidget() != box.Picture(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Noted now and checked after the box has closed.
        reached = QApplication::focusWidget() == box.Picture();
        // The focus shows: a frame round the picture, at least its outline's pixels.
        const QImage focused = box.Picture()->grab().toImage();
        // Moves the focus away for a second image to compare with. It has to go back to the
        // picture afterwards, or the key below would press OK instead of the link.
        box.OkButton()->setFocus();
        const QImage unfocused = box.Picture()->grab().toImage();
        box.Picture()->setFocus();
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                changed += focused.pixel(x, y) != unfocused.pixel(x, y) ? 1 : 0;
            }
        }
        // At 90 x 180 this asks for 270 changed pixels, about half of the 536 in a full one-pixel
        // outline, so a dotted frame can pass too.
        EXPECT_GE(changed, focused.width() + focused.height());
        QTest::keyClick(QApplication::focusWidget(), GetParam());
    });
    ShowAboutBox(nullptr);
    EXPECT_TRUE(reached);
    ASSERT_EQ(mail.Opened.size(), 1);
    EXPECT_EQ(mail.Opened.front().toString(), QStringLiteral("mailto:") + AuthorEmail());
    EXPECT_EQ(result, QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Keys, MailKey, ::testing::Values(Qt::Key_Return, Qt::Key_Space),
                         [](const ::testing::TestParamInfo<Qt::Key>& info) {
                             // Any key other than Return is named "Space", so a further key needs
                             // its own name here.
                             return std::string(info.param == Qt::Key_Return ? "Return" : "Space");
                         });

} // namespace

#include "AboutBoxTest.moc"

namespace {

// Every line of the description in its box, whatever the face; a larger desktop font makes
// the box and its own faces larger, everything inside it.
TEST_F(AboutBoxTest, TextFitsAndFollowsALargerDesktopFont) {
    for (const qreal points : {9.0, 15.0}) {
        // Adds the font size to the message of any failure in this round.
        SCOPED_TRACE(points);
        // Declared before the box, so the box is built under this font and is destroyed before the
        // font object.
        const DesktopFont desktop(points);
        AboutBox box(nullptr);
        const QFontMetrics metrics(box.Description()->font());
        const QStringList lines = box.Description()->toPlainText().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        // The area inside the frame, which is what the text really has; the widest line and the
        // height of all lines are measured against it.
        const QRect inside = box.Description()->contentsRect();
        EXPECT_LE(widest, inside.width());
        EXPECT_LE(lines.size() * metrics.lineSpacing(), inside.height());
        EXPECT_EQ(box.Description()->font().family(), QStringLiteral("MS Sans Serif"));
        // The 11 pixels belong to 9 points; at 15 points they scale to 11 * 15 / 9 = 18.3, hence
        // at least 18.
        EXPECT_GE(box.Description()->font().pixelSize(), points > 9 ? 18 : 11);
        // A widget's geometry is relative to its parent, so the box's own children are checked
        // against the box and the panel's children against the panel.
        for (QWidget* w : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(box.rect().contains(w->geometry())) << w->objectName().toStdString();
        }
        for (QWidget* w : box.Panel()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(box.Panel()->rect().contains(w->geometry()))
                << w->objectName().toStdString();
        }
        // The description lies in the panel and the button on the box, so the description is first
        // mapped to the box's coordinates. In the basic layout it ends at y = 8 + 82 + 63 = 153,
        // ten pixels above the button at 163.
        EXPECT_FALSE(box.OkButton()->geometry().intersects(
            QRect(box.Description()->mapTo(&box, QPoint(0, 0)), box.Description()->size())));
    }
}

} // namespace
