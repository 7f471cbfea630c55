// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/AccessibleMenu.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace vorselin::app {

namespace {

const char* const NameProperty = "vorselinAccessibleName";
const char* const DescriptionProperty = "vorselinAccessibleDescription";
const char* const SeparatorProperty = "vorselinSeparator";
const char* const LinkProperty = "vorselinLink";

// Qt's own menu item reads only the caption; this one adds the description and knows the bars.
class BarItem : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    explicit BarItem(QAction* action) : FAction(action) {}

    bool isValid() const override { return FAction && Bar(); }
    QObject* object() const override { return FAction; }
    QWindow* window() const override {
        const QMenuBar* bar = Bar();
        return bar ? bar->window()->windowHandle() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Bar());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!FAction || IsSeparator()) {
            return {};
        }
        switch (t) {
        case QAccessible::Name:
            return FAction->property(NameProperty).toString();
        case QAccessible::Description: {
            // Screen readers say a menu bar item's description, but not its key binding.
            const QString keys = FAction->shortcut().toString(QKeySequence::NativeText);
            const QString purpose = FAction->property(DescriptionProperty).toString();
            return keys.isEmpty() ? purpose : purpose + QStringLiteral(" (") + keys + u')';
        }
        case QAccessible::Accelerator:
            return FAction->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QMenuBar* bar = Bar();
        if (!bar || !FAction) {
            return {};
        }
        return bar->actionGeometry(FAction).translated(bar->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override {
        return IsSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const QMenuBar* bar = Bar();
        if (!bar || !bar->isVisible() || !FAction->isVisible()) {
            s.invisible = true;
        }
        if (bar && bar->activeAction() == FAction) {
            s.focused = true;
        }
        if (IsSeparator() || !FAction->isEnabled()) {
            s.disabled = true;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override {
        return IsSeparator() ? QStringList() : QStringList{pressAction()};
    }
    void doAction(const QString& name) override {
        if (FAction && FAction->isEnabled() && !IsSeparator() && name == pressAction()) {
            FAction->trigger();
        }
    }
    // The item's shortcut, which works from anywhere in the program.
    QStringList keyBindingsForAction(const QString& name) const override {
        if (!FAction || IsSeparator() || name != pressAction() || FAction->shortcut().isEmpty()) {
            return {};
        }
        return {FAction->shortcut().toString(QKeySequence::NativeText)};
    }

  private:
    bool IsSeparator() const { return FAction && FAction->property(SeparatorProperty).toBool(); }
    // Searched anew on each call, so an action moved to another bar is followed. Null when the
    // action is gone or sits in no menu bar, which also makes the item invalid.
    QMenuBar* Bar() const {
        if (!FAction) {
            return nullptr;
        }
        for (QObject* o : FAction->associatedObjects()) {
            if (auto* bar = qobject_cast<QMenuBar*>(o)) {
                return bar;
            }
        }
        return nullptr;
    }

    // Turns null when the action is deleted, as this object does not own it.
    QPointer<QAction> FAction;
};

// A dialog as Qt shows it to assistive technology, and modal while it runs modally: Qt's own
// leaves the modal state out, so a screen reader cannot tell that the window behind is shut.
class DialogWindow : public QAccessibleWidget {
  public:
    explicit DialogWindow(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->isModal() || widget()->windowModality() != Qt::NonModal;
        return s;
    }
};

// A picture that is a link: pressed through assistive technology, it gets Enter, as from the
// keyboard, once the call has returned.
class LinkPicture : public QAccessibleWidget {
  public:
    explicit LinkPicture(QWidget* picture) : QAccessibleWidget(picture, QAccessible::Link) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (widget()->isEnabled()) {
            QCoreApplication::postEvent(
                widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        }
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList();
    }
};

// Screen readers speak a notification as it becomes shown, by its name.
class NoticeItem : public QAccessibleWidget {
  public:
    explicit NoticeItem(QWidget* label) : QAccessibleWidget(label, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString spoken = widget()->accessibleName();
            return spoken.isEmpty() ? static_cast<const QLabel*>(widget())->text() : spoken;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* BarItemFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("vorselin::app::Notice")) {
        return new NoticeItem(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String("QLabel") && object->property(LinkProperty).toBool()) {
        return new LinkPicture(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String("QDialog")) {
        auto* dialog = qobject_cast<QDialog*>(object);
        return dialog ? new DialogWindow(dialog) : nullptr;
    }
    auto* action = qobject_cast<QAction*>(object);
    if (className != QLatin1String("QAction") || !action ||
        (!action->property(NameProperty).isValid() &&
         !action->property(SeparatorProperty).isValid())) {
        return nullptr;
    }
    return new BarItem(action);
}

// Qt's list views tell the focus on their current item even when the keyboard is elsewhere
// (the font dialog sets the size list's as the family changes), and a screen reader follows
// them there: such a focus is dropped, everything else goes on to the platform as before.
void ForwardUpdate(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) {
        auto* view = qobject_cast<QAbstractItemView*>(event->object());
        if (view != nullptr && !view->hasFocus()) {
            return;
        }
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&ForwardUpdate);
}

void InstallFactory() {
    // The static initialiser runs once, so repeated calls from the functions below register a
    // single factory.
    static const bool installed = [] {
        QAccessible::installFactory(&BarItemFactory);
        return true;
    }();
    (void)installed;
}

} // namespace

void DescribeMenuItem(QAction* action, const QString& name, const QString& description) {
    InstallFactory();
    action->setProperty(NameProperty, name);
    action->setProperty(DescriptionProperty, description);
}

void TellModalDialogs() {
    InstallFactory();
}

void InstallAccessibility() {
    InstallFactory();
    static const bool filtered = [] {
        // Only over the platform's own handling, never over a handler of someone else's.
        if (const QAccessible::UpdateHandler other =
                QAccessible::installUpdateHandler(&ForwardUpdate)) {
            QAccessible::installUpdateHandler(other);
            return false;
        }
        return true;
    }();
    (void)filtered;
}

void MarkLink(QWidget* picture) {
    InstallFactory();
    picture->setProperty(LinkProperty, true);
}

void MarkMenuSeparator(QAction* action) {
    InstallFactory();
    action->setProperty(SeparatorProperty, true);
}

} // namespace vorselin::app
