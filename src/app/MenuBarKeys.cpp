// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/MenuBarKeys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOption>
#include <QTimer>

namespace vorselin::app {

namespace {

// The application's style, but an item under the keyboard (or the mouse) is drawn as a pressed
// one, which every style highlights; and Alt enters the bar in every style.
class MenuBarStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected) &&
            (option->state & State_Enabled)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem highlighted = *item;
                highlighted.state |= State_Sunken;
                QProxyStyle::drawControl(element, &highlighted, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// F10's visit to the bar: the focus it came from gets the keyboard back once an item is chosen
// or Escape leaves the bar.
class BarVisit : public QObject {
  public:
    explicit BarVisit(QMenuBar& bar) : QObject(&bar), FBar(bar) {
        bar.installEventFilter(this);
        connect(&bar, &QMenuBar::triggered, this, [this] { GiveFocusBack(); });
    }

    void Enter() {
        if (!FBar.isVisible() || FBar.hasFocus()) {
            return;
        }
        FCameFrom = QApplication::focusWidget();
        for (QAction* a : FBar.actions()) {
            if (a->isEnabled() && a->isVisible() && !a->isSeparator()) {
                FBar.setFocus(Qt::MenuBarFocusReason);
                FBar.setActiveAction(a);
                return;
            }
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &FBar && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && FBar.hasFocus()) {
            // After the bar has let go of its item.
            QTimer::singleShot(0, this, [this] { GiveFocusBack(); });
        }
        return false;
    }

  private:
    void GiveFocusBack() {
        if (!FBar.hasFocus()) {
            return;
        }
        FBar.setActiveAction(nullptr);
        QWidget* back = FCameFrom;
        FCameFrom = nullptr;
        if (back == nullptr || !back->isVisible() || back->window() != FBar.window()) {
            back = FBar.window()->nextInFocusChain();
        }
        back->setFocus(Qt::MenuBarFocusReason);
    }

    QMenuBar& FBar;
    QPointer<QWidget> FCameFrom;
};

} // namespace

void MakeKeyboardMenuBar(QMenuBar& bar) {
    // Built on whatever style the application has (QT_STYLE_OVERRIDE, the desktop's).
    auto* style = new MenuBarStyle;
    style->setParent(&bar);
    bar.setStyle(style);
    auto* visit = new BarVisit(bar);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, visit, &BarVisit::Enter);
}

} // namespace vorselin::app
