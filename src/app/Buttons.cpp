// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/Buttons.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>

namespace vorselin::app {

namespace {

// The style the button had, its bevel one pixel in from the edge, and a frame in that pixel.
class DefaultFrameStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButtonBevel || button == nullptr ||
            !(button->features & QStyleOptionButton::DefaultButton) ||
            !(button->state & State_Enabled)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionButton inner = *button;
        inner.rect = button->rect.adjusted(1, 1, -1, -1);
        QProxyStyle::drawControl(element, &inner, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(button->palette.color(QPalette::Highlight), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(button->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

// Enter or Return on the button that has the keyboard presses it.
class EnterPresses : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        auto* button = static_cast<QPushButton*>(watched);
        // The keypad's Enter comes with the keypad's modifier.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            key->isAutoRepeat() || !button->isEnabled()) {
            return false;
        }
        button->click();
        return true;
    }
};

} // namespace

void PressOnEnter(QPushButton* button) {
    // Not by autoDefault: a dialog makes its first such button the default as it shows, and
    // Enter in its text would press that.
    button->setAutoDefault(false);
    button->installEventFilter(new EnterPresses(button));
}

void PadButton(QPushButton* button) {
    const QFontMetrics metrics(button->font());
    button->setMinimumWidth(std::max(
        button->minimumWidth(), metrics.horizontalAdvance(button->text()) + 2 * metrics.height()));
}

void MarkDefaultButton(QPushButton* button) {
    // Over the style the program runs with, whichever was chosen; the button owns it.
    auto* style = new DefaultFrameStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(button);
    button->setStyle(style);
}

} // namespace vorselin::app
