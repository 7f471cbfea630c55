// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/MenuBarKeys.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorselin::app {

namespace {

// The contrast ratio of two colours, by their relative luminance.
qreal Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](qreal v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const qreal x = luminance(a);
    const qreal y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The fill and the caption's colour of an item under the keyboard: the highlight where it
// stands out of the bar by 3:1 and its text out of it by 4.5:1, as a focus indicator and text
// need; else (a dark or high-contrast palette's highlight, close to the bar) the bar's own text
// colour with the bar's colour on it, whose contrast is the style's text's.
std::pair<QColor, QColor> ItemColours(const QPalette& palette) {
    const QColor bar = palette.color(QPalette::Window);
    const std::pair<QColor, QColor> candidates[] = {
        {palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText)},
        {palette.color(QPalette::WindowText), bar},
    };
    const auto worst = [&bar](const std::pair<QColor, QColor>& c) {
        return std::min(Contrast(c.first, bar) / 3.0, Contrast(c.second, c.first) / 4.5);
    };
    if (worst(candidates[0]) >= 1.0) {
        return candidates[0];
    }
    return worst(candidates[1]) > worst(candidates[0]) ? candidates[1] : candidates[0];
}

// The application's style, but an item under the keyboard (or the mouse) is filled and its
// caption written in colours that stand out (ItemColours), in every style: the Windows style's
// pressed bevel is a line of 2.3:1, under the 3:1 a focus indicator needs. And Alt enters the
// bar in every style.
class MenuBarStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected) &&
            (option->state & State_Enabled)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                painter->save();
                const auto [fill, text] = ItemColours(item->palette);
                painter->fillRect(item->rect, fill);
                painter->setFont(item->font);
                const int flags =
                    Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
                QPalette written = item->palette;
                written.setColor(QPalette::HighlightedText, text);
                drawItemText(painter, item->rect, flags, written, true, item->text,
                             QPalette::HighlightedText);
                painter->restore();
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Where the bar is too narrow for every item with the style's padding (a scale of 2 on a
    // 1280-pixel screen), the items go without it: the captions' own blanks part them, and
    // none hides behind the bar's overflow button.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_MenuBarItem && Tight) {
            // With a large font not even that is enough: of a caption's blanks one on each side
            // is kept, the others fall outside (the caption is drawn centred, blanks and all).
            int width = contents.width() + 2;
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                const QString words = item->text.trimmed();
                const int blank = item->fontMetrics.horizontalAdvance(QLatin1Char(' '));
                width = std::min(width, item->fontMetrics.horizontalAdvance(words) + 2 * blank + 2);
            }
            return {width, size.height()};
        }
        return size;
    }

    bool Tight = false;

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
    BarVisit(QMenuBar& bar, MenuBarStyle& style) : QObject(&bar), FBar(bar), FStyle(style) {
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
        if (watched == &FBar && event->type() == QEvent::Resize) {
            FitItems();
        }
        if (watched == &FBar && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && FBar.hasFocus()) {
            // After the bar has let go of its item.
            QTimer::singleShot(0, this, [this] { GiveFocusBack(); });
        }
        return false;
    }

  private:
    // Whether every item fits the bar with the style's own padding.
    void FitItems() {
        int natural = 2 * (FStyle.pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, &FBar) +
                           FStyle.pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &FBar));
        const int spacing = FStyle.pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, &FBar);
        for (QAction* a : FBar.actions()) {
            QStyleOptionMenuItem item;
            item.initFrom(&FBar);
            item.text = a->text();
            const QSize text = FBar.fontMetrics().size(Qt::TextShowMnemonic, a->text());
            natural += FStyle.baseStyle()
                           ->sizeFromContents(QStyle::CT_MenuBarItem, &item, text, &FBar)
                           .width() +
                       spacing;
        }
        const bool tight = natural > FBar.width();
        if (tight != FStyle.Tight) {
            FStyle.Tight = tight;
            // The bar lays its items out anew on a change of style.
            QEvent changed(QEvent::StyleChange);
            QCoreApplication::sendEvent(&FBar, &changed);
        }
    }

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
    MenuBarStyle& FStyle;
    QPointer<QWidget> FCameFrom;
};

} // namespace

void MakeKeyboardMenuBar(QMenuBar& bar) {
    // Built on whatever style the application has (QT_STYLE_OVERRIDE, the desktop's).
    auto* style = new MenuBarStyle;
    style->setParent(&bar);
    bar.setStyle(style);
    auto* visit = new BarVisit(bar, *style);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, visit, &BarVisit::Enter);
}

} // namespace vorselin::app
