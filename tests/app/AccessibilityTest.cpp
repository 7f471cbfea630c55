// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/AboutBox.h"
#include "app/SquareWindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <set>

namespace {

using namespace testsupport;
using namespace vorselin::app;

// One Cyrillic letter is enough, so mixed text such as a caption with a date passes. An empty
// string or one of digits alone does not.
bool HasCyrillic(const QString& s) {
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Every accessible object under root, depth first.
std::vector<QAccessibleInterface*> Tree(QAccessibleInterface* root) {
    // The vector is its own work queue: children are appended behind the objects still to be
    // visited, so the result runs level by level from the root. The root must not be null, as it
    // is dereferenced at once.
    std::vector<QAccessibleInterface*> all{root};
    // An index is used because push_back may move the storage, which would invalidate an iterator
    // or a range loop.
    for (size_t i = 0; i < all.size(); ++i) {
        for (int c = 0; c < all[i]->childCount(); ++c) {
            // child() may return null for an index, and such entries are left out so that callers
            // can use the results unchecked.
            if (QAccessibleInterface* child = all[i]->child(c)) {
                all.push_back(child);
            }
        }
    }
    return all;
}

// Text for failure messages: the object name, if there is a QObject behind the interface, then the
// accessible name. Some accessible items have no QObject of their own, hence the test for null.
std::string Describe(QAccessibleInterface* a) {
    return (a->object() ? a->object()->objectName() + " " : QString()).toStdString() +
           a->text(QAccessible::Name).toStdString();
}

// What a user works with: each has a Russian name and a description of what it is for.
const std::set<QAccessible::Role> Controls{
    QAccessible::MenuItem, QAccessible::PushButton, QAccessible::EditableText, QAccessible::MenuBar,
    QAccessible::Graphic,  QAccessible::Dialog,     QAccessible::Window,       QAccessible::Link};

// Walks the whole accessible tree of a window and sorts it by role. Separators must be nameless,
// controls need a name and a description, static text needs just a name, and objects of other
// roles are passed over.
void ExpectNamedAndDescribed(QWidget& window) {
    int controls = 0;
    for (QAccessibleInterface* a : Tree(QAccessible::queryAccessibleInterface(&window))) {
        const QString name = a->text(QAccessible::Name);
        // Checked before the roles are told apart, so a bare bar may not be read out as the name
        // of anything, whatever its role.
        EXPECT_NE(name.trimmed(), QStringLiteral("|")) << Describe(a);
        if (a->role() == QAccessible::Separator) {
            EXPECT_TRUE(name.isEmpty()) << Describe(a);
            continue;
        }
        if (!Controls.count(a->role()) && a->role() != QAccessible::StaticText) {
            continue;
        }
        ++controls;
        // "OK" is the one name let through without a Cyrillic letter.
        EXPECT_TRUE(HasCyrillic(name) || name == QStringLiteral("OK")) << Describe(a);
        EXPECT_EQ(name, name.trimmed()) << Describe(a);
        if (Controls.count(a->role())) {
            // Static text gets past the filter above but not into this branch: its name is already
            // all it has to say.
            EXPECT_TRUE(HasCyrillic(a->text(QAccessible::Description))) << Describe(a);
        }
    }
    // Keeps the check from passing on a tree that is empty or nearly so, where the loop would have
    // found nothing to complain about. At least three objects must have been examined.
    EXPECT_GT(controls, 2) << window.objectName().toStdString();
}

class Accessibility : public WidgetTest {};

TEST_F(Accessibility, MainWindowNamesItsViewAndMenuAndHidesTheBars) {
    BirthDateDialog dialog;
    MainWindow form(dialog, FixedClock());
    ExpectNamedAndDescribed(form);

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form.menuBar());
    ASSERT_EQ(bar->childCount(), 9);
    QStringList names;
    for (int i = 0; i < bar->childCount(); ++i) {
        names << (bar->child(i)->role() == QAccessible::Separator
                      ? QStringLiteral("-")
                      : bar->child(i)->text(QAccessible::Name));
    }
    EXPECT_EQ(names, (QStringList{"Новый рассчет", "Печать", "Выход", "-", "Сохранить", "Шрифт",
                                  "Квадрат", "-", "О программе..."}));
    EXPECT_EQ(bar->child(0)->text(QAccessible::Accelerator),
              QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText));
    // Said with the description, which screen readers read for an item of the bar.
    EXPECT_EQ(bar->child(0)->text(QAccessible::Description),
              QStringLiteral("Спросить дату рождения и написать новый отчёт (%1)")
                  .arg(QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText)));
    EXPECT_TRUE(bar->child(8)->text(QAccessible::Description).endsWith(QStringLiteral(" (F1)")));
    EXPECT_TRUE(bar->child(1)->state().disabled);
    // The shortcut is the press action's key binding, as screen readers read it out.
    const QString pressName = QAccessibleActionInterface::pressAction();
    EXPECT_EQ(bar->child(0)->actionInterface()->keyBindingsForAction(pressName),
              QStringList{QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText)});
    EXPECT_EQ(bar->child(8)->actionInterface()->keyBindingsForAction(pressName),
              QStringList{QStringLiteral("F1")});
    EXPECT_TRUE(bar->child(3)->actionInterface()->keyBindingsForAction(pressName).isEmpty());

    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(form.ReportView());
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Отчёт"));

    // Pressing an item through its accessible action runs its command.
    bool quit = false;
    QObject::connect(form.Action(MenuItem::Quit), &QAction::triggered, [&quit] { quit = true; });
    QAccessibleActionInterface* press = bar->child(2)->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(quit);
}

// A press through the accessible action returns at once and the dialog opens after it, so voice
// control and scripts never wait on a dialog; the report's panel says what it holds once there
// is a report.
TEST_F(Accessibility, PressOpensItsDialogAfterReturningAndThePanelTellsTheReport) {
    BirthDateDialog dialog;
    MainWindow form(dialog, FixedClock());
    auto* panel = form.findChild<QFrame*>(QStringLiteral("reportPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->accessibleDescription(), QStringLiteral("Пуста, пока отчёт не написан"));

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form.menuBar());
    bool returned = false;
    bool openedAfterReturn = false;
    bool modal = false;
    WhenModal<AboutBox>([&](AboutBox& box) {
        // Takes the value of returned at the moment the box opens. Had the box opened inside
        // doAction(), returned would still be false and the wait below would run out.
        openedAfterReturn = returned;
        // The dialog says it is modal, so a screen reader knows the window behind is shut.
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&box);
        modal = shown && shown->role() == QAccessible::Dialog && shown->state().modal;
        box.accept();
    });
    // Position 8 is the last item, the about command.
    bar->child(8)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    returned = true;
    // Both conditions are needed: no modal window is active before the box opens either, so the
    // first alone could be true too early.
    ASSERT_TRUE(WaitUntil(
        [&] { return QApplication::activeModalWidget() == nullptr && openedAfterReturn; }));
    EXPECT_TRUE(modal);

    // The date is arranged before the press, because the new-report command brings up the date
    // dialog that this input is meant for.
    TypeDateAndEnter("29.12.1975");
    bar->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press returns before the dialog has been answered, so the report has to be waited for.
    ASSERT_TRUE(WaitUntil([&] { return !form.IsEmpty(); }));
    EXPECT_EQ(panel->accessibleDescription(), QStringLiteral("Отчёт по дате рождения 29.12.1975"));
}

TEST_F(Accessibility, SquareWindowNamesItsTextAndButtons) {
    SquareWindow square(nullptr);
    // The window is given a date first, so its views are examined with a calculation in them.
    square.ShowBirthDate({29, 12, 1975});
    ExpectNamedAndDescribed(square);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(square.SquareView())->text(QAccessible::Name),
              QStringLiteral("Расчёт чисел и квадрат"));
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(square.ClassicalView())->text(QAccessible::Name),
        QStringLiteral("Классический расчёт чисел и квадрат"));
}

TEST_F(Accessibility, DateFieldIsNamedAndLabelledByBothCaptions) {
    BirthDateDialog dialog;
    ExpectNamedAndDescribed(dialog);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(dialog.DateEdit());
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Дата рождения"));
    QStringList labels;
    // Asks for the objects that label the field. Each entry is a pair of an interface and its
    // relation, and just the name of the first is used.
    for (const auto& [label, relation] : field->relations(QAccessible::Label)) {
        labels << label->text(QAccessible::Name);
    }
    // The order of relations is not something to rely on, so the names are sorted. The example
    // caption begins with "В" and the question with "К", which is why the example is expected
    // first.
    labels.sort();
    EXPECT_EQ(labels, (QStringList{dialog.ExampleLabel()->text(), dialog.QuestionLabel()->text()}));
}

TEST_F(Accessibility, AboutBoxNamesThePictureAndItsAddress) {
    AboutBox box(nullptr);
    ExpectNamedAndDescribed(box);
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(box.Picture());
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Письмо автору"));
    EXPECT_TRUE(picture->text(QAccessible::Description).contains(AuthorEmail()));
}

// The mail picture is a link with a press action that writes to the author, spoken in
// keyboard words.
TEST_F(Accessibility, MailPictureIsALinkThatPressWorks) {
    AboutBox box(nullptr);
    box.show();
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(box.Picture());
    EXPECT_EQ(picture->role(), QAccessible::Link);
    EXPECT_TRUE(picture->text(QAccessible::Description).contains(QStringLiteral("Enter")));
    EXPECT_FALSE(picture->text(QAccessible::Description).contains(QStringLiteral("Щелчок")));
    QAccessibleActionInterface* actions = picture->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QString press = QAccessibleActionInterface::pressAction();
    ASSERT_TRUE(actions->actionNames().contains(press));
    // Offscreen there is no mail program: the box tells the address and closes.
    WhenModal<QMessageBox>([](QMessageBox& m) { m.accept(); });
    actions->doAction(press);
    ASSERT_TRUE(WaitUntil([&] { return box.result() == QDialog::Accepted; }));
}

// A refused date's hint is a notification, which a screen reader speaks as it shows; the
// dialog is modal while it asks.
TEST_F(Accessibility, RefusedDateIsToldAtEveryEnterAndTheDialogIsModal) {
    BirthDateDialog dialog;
    bool modal = false;
    bool hintShown = false;
    WhenModal<BirthDateDialog>([&](BirthDateDialog& d) {
        modal = QAccessible::queryAccessibleInterface(&d)->state().modal;
        QAccessibleInterface* hint = QAccessible::queryAccessibleInterface(d.HintLabel());
        EXPECT_EQ(hint->role(), QAccessible::Notification);
        EXPECT_EQ(hint->text(QAccessible::Name), d.HintLabel()->text());
        QTest::keyClicks(d.DateEdit(), QStringLiteral("5/6/75"));
        QTest::keyClick(d.DateEdit(), Qt::Key_Return);
        hintShown = d.HintLabel()->isVisible();
        d.reject();
    });
    EXPECT_FALSE(AskBirthDate(dialog));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(hintShown);
}

} // namespace

namespace {

// Qt's own dialogs: the save dialog's type box says its caption and tells a new entry; the font
// dialog's lists are named by their boxes' captions.
TEST_F(Accessibility, StockDialogsNameTheirBoxesAndLists) {
    BirthDateDialog dialog;
    MainWindow form(dialog, FixedClock());
    form.WriteBirthReport({29, 12, 1975});
    QString typeDescription;
    QString told;
    WhenModal<QFileDialog>([&](QFileDialog& d) {
        auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        typeDescription =
            QAccessible::queryAccessibleInterface(types)->text(QAccessible::Description);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        if (auto* notice = d.findChild<QLabel*>(QStringLiteral("fileTypeNotice"))) {
            told = notice->text();
        }
        d.reject();
    });
    form.Save();
    // Qt's texts are English in the tests.
    EXPECT_EQ(typeDescription, QStringLiteral("Files of type"));
    EXPECT_EQ(told, QStringLiteral("Files of type: Текст UTF-8 (*.txt)"));

    QStringList names;
    bool own = false;
    WhenModal<QFontDialog>([&names, &own](QFontDialog& d) {
        own = d.testOption(QFontDialog::DontUseNativeDialog);
        for (QListView* list : d.findChildren<QListView*>()) {
            names << QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name);
        }
        d.reject();
    });
    form.ChooseFont();
    EXPECT_EQ(names, (QStringList{"Font", "Font style", "Size"}));
    EXPECT_TRUE(own);
}

} // namespace
