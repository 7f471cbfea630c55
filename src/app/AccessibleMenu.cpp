// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/AccessibleMenu.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace vorselin::app {

namespace {

// Tells assistive technology about menu bar items and dialogs through one accessibility factory.
// The public functions store texts or a separator mark as dynamic properties on an action and make
// sure the factory is registered. When Qt asks for an object's interface, the factory wraps a
// marked action or a dialog and leaves other objects to Qt. The wrappers keep no copies of texts
// or states, so each query reads the action, its menu bar or the dialog as it is then.
const char* const NameProperty = "vorselinAccessibleName";
const char* const DescriptionProperty = "vorselinAccessibleDescription";
const char* const SeparatorProperty = "vorselinSeparator";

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

    // A separator answers with empty text for every kind, so a caption that merely draws a bar is
    // not read out. The name comes from the property, not from the action's caption.
    QString text(QAccessible::Text t) const override {
        if (!FAction || IsSeparator()) {
            return {};
        }
        switch (t) {
        case QAccessible::Name:
            return FAction->property(NameProperty).toString();
        case QAccessible::Description:
            return FAction->property(DescriptionProperty).toString();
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
        // actionGeometry is relative to the bar, while accessibility wants screen coordinates. An
        // item at (40, 0) in a bar whose corner is at (100, 50) on screen is reported at (140,
        // 50), its size unchanged.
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
        // The bar's active action stands in for focus, since an action is no widget and cannot
        // hold the keyboard focus itself.
        if (bar && bar->activeAction() == FAction) {
            s.focused = true;
        }
        if (IsSeparator() || !FAction->isEnabled()) {
            s.disabled = true;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The result is a void pointer, so the cast must pick the action base explicitly: with two
        // base classes its address differs from that of the object.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override {
        return IsSeparator() ? QStringList() : QStringList{pressAction()};
    }
    void doAction(const QString& name) override {
        // Requests for a disabled item, a separator or another action name are ignored; the rest
        // run the same trigger as a click.
        if (FAction && FAction->isEnabled() && !IsSeparator() && name == pressAction()) {
            FAction->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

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

// Qt tries an object's class name first and then its base classes, so matching QDialog also
// reaches derived dialogs. A null result passes the object on to other factories.
QAccessibleInterface* BarItemFactory(const QString& className, QObject* object) {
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

void MarkMenuSeparator(QAction* action) {
    InstallFactory();
    action->setProperty(SeparatorProperty, true);
}

} // namespace vorselin::app
