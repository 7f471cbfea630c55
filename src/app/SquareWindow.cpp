// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/SquareWindow.h"

#include "app/ScreenFit.h"
#include "platform/ReportFormats.h"
#include "platform/Utf8Text.h"
#include "report/SquareText.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vorselin::app {

SquareWindow::SquareWindow(QWidget* owner) : QDialog(owner) {
    setObjectName("squareWindow");
    setModal(false);
    setSizeGripEnabled(true);
    setAccessibleName(QStringLiteral("Квадрат"));
    setAccessibleDescription(
        QStringLiteral("Как получены числа даты отчёта, и её квадрат цифр с суммами строк"));

    FSquareView = new QPlainTextEdit(this);
    FSquareView->setObjectName("squareView");
    FSquareView->setAccessibleName(QStringLiteral("Расчёт чисел и квадрат"));
    FSquareView->setAccessibleDescription(
        QStringLiteral("Текст только для чтения; его можно выделить и скопировать"));
    FSquareView->setReadOnly(true);
    FSquareView->setUndoRedoEnabled(false);
    FSquareView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The grid is drawn in characters: it must neither wrap nor lose its fixed pitch.
    FSquareView->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont memoFont = vorselin::platform::ReportFont();
    memoFont.setFixedPitch(true);
    FSquareView->setFont(memoFont);
    // Paper like the report's view.
    FSquareView->setPalette(vorselin::platform::ReportPaper(FSquareView->palette()));

    FCopyButton = new QPushButton(QStringLiteral("Копировать всё"), this);
    FCopyButton->setObjectName("copyButton");
    FCopyButton->setAutoDefault(false);
    FCopyButton->setAccessibleDescription(QStringLiteral("Скопировать весь текст в буфер обмена"));
    FCloseButton = new QPushButton(QStringLiteral("Закрыть"), this);
    FCloseButton->setObjectName("closeButton");
    FCloseButton->setAutoDefault(false);
    FCloseButton->setAccessibleDescription(QStringLiteral("Закрыть окно квадрата"));
    connect(FCopyButton, &QPushButton::clicked, this, &SquareWindow::CopyAll);
    connect(FCloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FCopyButton);
    buttons->addWidget(FCloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FSquareView, 1);
    layout->addLayout(buttons);
    // The text has the focus, so the keyboard selects and copies at once.
    setFocusProxy(FSquareView);
}

void SquareWindow::ShowBirthDate(const vorselin::BirthDate& date) {
    setWindowTitle(vorselin::platform::FromUtf8(vorselin::SquareTitle(date)));
    // No line end after the last line: the view would show an empty line under the branches.
    QString text = vorselin::platform::FromUtf8(vorselin::SquareText(date));
    text.chop(1);
    FSquareView->setPlainText(text);
    FSquareView->moveCursor(QTextCursor::Start);
    FSquareView->horizontalScrollBar()->setValue(0);
}

void SquareWindow::CopyAll() {
    QGuiApplication::clipboard()->setText(FSquareView->toPlainText() + QLatin1Char('\n'));
}

void SquareWindow::FitToText() {
    const QFontMetrics metrics(FSquareView->font());
    int widest = 0;
    for (QTextBlock b = FSquareView->document()->begin(); b.isValid(); b = b.next()) {
        widest = std::max(widest, metrics.horizontalAdvance(b.text()));
    }
    const int lines = FSquareView->document()->blockCount();
    const int margin = static_cast<int>(2 * FSquareView->document()->documentMargin()) +
                       2 * FSquareView->frameWidth();
    // A little more than the text: the caret and rounding must not bring in a scroll bar.
    const QSize text(widest + margin + metrics.averageCharWidth() * 2,
                     lines * metrics.lineSpacing() + margin + metrics.lineSpacing() / 2);
    const QSize extra = sizeHint() - FSquareView->sizeHint();
    QSize wanted = text + extra;
    wanted.setWidth(std::max(wanted.width(), minimumSizeHint().width()));

    // Beside the owner where the screen has room, else as far right as it has; a little below
    // the owner's top, and inside the screen's free area, shrunk if need be.
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
    if (screen == nullptr) {
        resize(wanted);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameOf(*this);
    const QSize outer = wanted.grownBy(frame);
    const QRect beside = owner != nullptr ? owner->frameGeometry() : area;
    const QPoint centre(beside.right() + 1 + outer.width() / 2,
                        beside.top() + 48 + outer.height() / 2);
    setGeometry(FitInside(wanted, frame, area, centre));
}

void SquareWindow::Present() {
    const bool first = !FPlaced;
    if (first) {
        FPlaced = true;
        FitToText();
    }
    show();
    raise();
    activateWindow();
    if (first) {
        // The real frame is known once the window manager has framed the window.
        QTimer::singleShot(0, this, [this] { KeepOnScreen(*this); });
    }
}

} // namespace vorselin::app
