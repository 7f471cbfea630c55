// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/ScreenFit.h"

#include "app/AccessibleMenu.h"
#include "app/Buttons.h"

#include <QComboBox>
#include <QFontInfo>
#include <QIcon>
#include <QLayout>
#include <QPushButton>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace vorselin::app {

namespace {

// A border of 4 and a title bar of 23 pixels: what a window manager usually adds before the
// window is mapped and its real frame is known.
const QMargins UsualFrame(4, 23, 4, 4);

const QScreen* ScreenOf(const QWidget* window) {
    if (window && window->screen()) {
        return window->screen();
    }
    return QGuiApplication::primaryScreen();
}

// The window that gives a dialog its screen and gets the keyboard back after it.
QWidget* OwnerWindow(const QDialog& dialog) {
    if (QWidget* active = QApplication::activeWindow(); active && active != &dialog) {
        return active;
    }
    if (QWidget* parent = dialog.parentWidget()) {
        return parent->window();
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// Moves the dialog back inside its screen whenever it grows past it while it is open.
class KeepInsideWhileOpen : public QObject {
  public:
    explicit KeepInsideWhileOpen(QDialog& dialog) : FDialog(dialog) {
        dialog.installEventFilter(this);
    }
    ~KeepInsideWhileOpen() override { FDialog.removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &FDialog && event->type() == QEvent::Resize && FDialog.isVisible()) {
            QTimer::singleShot(0, &FDialog, [d = QPointer<QDialog>(&FDialog)] {
                if (d && d->isVisible()) {
                    KeepOnScreen(*d);
                }
            });
        }
        return false;
    }

  private:
    QDialog& FDialog;
};

// The program's main window, where it is shown: every modal dialog belongs to it.
QWidget* MainWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// A modal dialog is transient for the main window, so a window manager or a Wayland compositor
// keeps it over the window, places it there and minimises and restores it with the window; and
// it has nothing to minimise or maximise on its own, or the program would wait behind a dialog
// out of sight.
void BelongToMainWindow(QDialog& dialog, QWidget* owner) {
    const Qt::WindowFlags flags = dialog.windowFlags();
    const Qt::WindowFlags modal =
        (flags & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowCloseButtonHint;
    if (modal != flags) {
        dialog.setWindowFlags(modal);
    }
    QWidget* main = MainWindowShown();
    if (main == nullptr) {
        main = owner;
    }
    if (main == nullptr || main == &dialog || main->windowHandle() == nullptr) {
        return;
    }
    dialog.winId();
    if (QWindow* handle = dialog.windowHandle()) {
        handle->setTransientParent(main->windowHandle());
    }
}

} // namespace

QRect FitInside(QSize wanted, const QMargins& frame, const QRect& area, QPoint centre) {
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const QSize size(std::max(1, std::min(wanted.width(), area.width() - frameWidth)),
                     std::max(1, std::min(wanted.height(), area.height() - frameHeight)));
    QRect outer(QPoint(0, 0), size.grownBy(frame));
    outer.moveCenter(centre);
    outer.moveLeft(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
    outer.moveTop(std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
    return outer.marginsRemoved(frame);
}

QMargins FrameOf(const QWidget& window) {
    if (window.isVisible()) {
        const QRect outer = window.frameGeometry();
        const QRect inner = window.geometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(),
                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    }
    // The window manager draws its frame in device pixels, whatever the scale of the program.
    const qreal ratio = std::max<qreal>(1.0, window.devicePixelRatioF());
    return {qRound(UsualFrame.left() / ratio), qRound(UsualFrame.top() / ratio),
            qRound(UsualFrame.right() / ratio), qRound(UsualFrame.bottom() / ratio)};
}

void PlaceOnScreen(QWidget& window, QSize wanted) {
    const QRect area = ScreenOf(&window)->availableGeometry();
    // The position is the client's own (setGeometry), not the frame's (move): a window manager
    // then puts it at the same place every time, whatever its frame.
    window.setGeometry(FitInside(wanted, FrameOf(window), area, area.center()));
}

void KeepOnScreen(QWidget& window) {
    const QRect area = ScreenOf(&window)->availableGeometry();
    const QMargins frame = FrameOf(window);
    const QRect inside = FitInside(window.size(), frame, area, window.frameGeometry().center());
    if (inside != window.geometry()) {
        window.setGeometry(inside);
    }
}

qreal DesktopTextScale() {
    const QFont desktop = QApplication::font();
    const qreal points =
        desktop.pointSizeF() > 0 ? desktop.pointSizeF() : desktop.pixelSize() * 72.0 / 96.0;
    return std::max<qreal>(1.0, points / 9.0);
}

int Scaled(int pixels, qreal scale) {
    return qRound(pixels * scale);
}

QRect Scaled(const QRect& place, qreal scale) {
    return {Scaled(place.x(), scale), Scaled(place.y(), scale), Scaled(place.width(), scale),
            Scaled(place.height(), scale)};
}

void FitToScreen(QDialog& dialog) {
    const QMargins frame = FrameOf(dialog);
    const QSize room =
        ScreenOf(&dialog)->availableGeometry().size().shrunkBy(frame).expandedTo(QSize(1, 1));
    // The layouts learn of new minimums from posted events.
    const auto tooLarge = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QSize needed = dialog.minimumSizeHint();
        return needed.width() > room.width() || needed.height() > room.height();
    };
    if (!tooLarge()) {
        return;
    }
    // In this order, as long as the dialog is too large.
    const std::function<void()> steps[] = {
        [&] {
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                button->setMinimumWidth(0);
            }
        },
        [&] {
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                button->setIcon(QIcon());
            }
        },
        [&] {
            // Narrow margins and spacing, as small screens' dialogs have.
            for (QLayout* layout : dialog.findChildren<QLayout*>()) {
                const QMargins m = layout->contentsMargins();
                layout->setContentsMargins(std::min(m.left(), 4), std::min(m.top(), 4),
                                           std::min(m.right(), 4), std::min(m.bottom(), 4));
                layout->setSpacing(2);
            }
        },
        [&] {
            for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
                list->setMinimumWidth(0);
                list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                list->setMinimumContentsLength(8);
            }
        },
    };
    for (const auto& step : steps) {
        step();
        if (!tooLarge()) {
            break;
        }
    }
    // Last, a smaller face, down to three quarters of the dialog's own.
    const QFont own = dialog.font();
    const qreal points = QFontInfo(own).pointSizeF();
    for (qreal scale = 0.9; tooLarge() && scale > 0.7; scale -= 0.05) {
        QFont smaller = own;
        smaller.setPointSizeF(points * scale);
        dialog.setFont(smaller);
    }
    const QSize fitted = dialog.size().boundedTo(room).expandedTo(dialog.minimumSizeHint());
    if (fitted != dialog.size()) {
        dialog.resize(fitted);
    }
}

int ExecDialog(QDialog& dialog, DialogPlace place) {
    const QPointer<QWidget> owner = OwnerWindow(dialog);
    TellModalDialogs();
    FitToScreen(dialog);
    BelongToMainWindow(dialog, owner);
    const QRect area = ScreenOf(owner ? owner.data() : &dialog)->availableGeometry();
    // A fixed dialog keeps the size it was made with, as far as the screen lets it; another
    // opens at its natural size first and then at the size the user left it.
    const bool fixed = dialog.minimumSize() == dialog.maximumSize();
    QVariant made = dialog.property("vorselinMadeSize");
    if (!made.isValid()) {
        made = fixed || dialog.testAttribute(Qt::WA_Resized)
                   ? dialog.size()
                   : dialog.sizeHint().expandedTo(dialog.minimumSizeHint());
        dialog.setProperty("vorselinMadeSize", made);
    }
    const QSize wanted =
        fixed || !dialog.testAttribute(Qt::WA_Resized) ? made.toSize() : dialog.size();
    const QPoint centre = place == DialogPlace::OverWindow && owner && owner->isVisible()
                              ? owner->frameGeometry().center()
                              : area.center();
    const QRect inside = FitInside(wanted, FrameOf(dialog), area, centre);
    if (fixed) {
        dialog.setFixedSize(inside.size());
    }
    dialog.setGeometry(inside);

    // A dialog that grows while open («Параметры >>» of the print dialog) stays on its screen.
    KeepInsideWhileOpen keep(dialog);
    const int result = dialog.exec();
    // Without a window manager nobody else hands the keyboard back; with one, it may hand it to
    // the desktop.
    if (owner && owner->isVisible()) {
        owner->activateWindow();
    }
    return result;
}

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton byDefault) {
    QMessageBox box(icon, parent ? parent->window()->windowTitle() : QString(), text, buttons,
                    parent, FixedDialogFlags);
    box.setObjectName("MessageBox");
    if (byDefault != QMessageBox::NoButton) {
        box.setDefaultButton(byDefault);
        if (auto* button = qobject_cast<QPushButton*>(box.button(byDefault))) {
            MarkDefaultButton(button);
        }
    }
    const int result = ExecDialog(box);
    return static_cast<QMessageBox::StandardButton>(result);
}

} // namespace vorselin::app
