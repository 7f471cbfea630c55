// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/SquareUnit.h"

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

TSquareForm::TSquareForm(QWidget* owner) : QDialog(owner) {
    setObjectName("SquareForm");
    setModal(false);
    setSizeGripEnabled(true);
    setAccessibleName(QStringLiteral("Квадрат"));
    setAccessibleDescription(
        QStringLiteral("Как получены числа даты отчёта, и её квадрат цифр с суммами строк"));

    SquareMemo = new QPlainTextEdit(this);
    SquareMemo->setObjectName("SquareMemo");
    SquareMemo->setAccessibleName(QStringLiteral("Расчёт чисел и квадрат"));
    SquareMemo->setAccessibleDescription(
        QStringLiteral("Текст только для чтения; его можно выделить и скопировать"));
    SquareMemo->setReadOnly(true);
    SquareMemo->setUndoRedoEnabled(false);
    SquareMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The grid is drawn in characters: it must neither wrap nor lose its fixed pitch.
    SquareMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont memoFont = vorselin::platform::ReportFont();
    memoFont.setFixedPitch(true);
    SquareMemo->setFont(memoFont);
    // Paper like the report's view.
    SquareMemo->setPalette(vorselin::platform::ReportPaper(SquareMemo->palette()));

    CopyButton = new QPushButton(QStringLiteral("Копировать всё"), this);
    CopyButton->setObjectName("CopyButton");
    CopyButton->setAutoDefault(false);
    CopyButton->setAccessibleDescription(QStringLiteral("Скопировать весь текст в буфер обмена"));
    CloseButton = new QPushButton(QStringLiteral("Закрыть"), this);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setAutoDefault(false);
    CloseButton->setAccessibleDescription(QStringLiteral("Закрыть окно квадрата"));
    connect(CopyButton, &QPushButton::clicked, this, &TSquareForm::CopyButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CopyButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SquareMemo, 1);
    layout->addLayout(buttons);
    // The text has the focus, so the keyboard selects and copies at once.
    setFocusProxy(SquareMemo);
}

void TSquareForm::ShowBirthDate(const vorselin::BirthDate& date) {
    setWindowTitle(vorselin::platform::FromUtf8(vorselin::SquareTitle(date)));
    // No line end after the last line: the view would show an empty line under the branches.
    QString text = vorselin::platform::FromUtf8(vorselin::SquareText(date));
    text.chop(1);
    SquareMemo->setPlainText(text);
    SquareMemo->moveCursor(QTextCursor::Start);
    SquareMemo->horizontalScrollBar()->setValue(0);
}

void TSquareForm::CopyButtonClick() {
    QGuiApplication::clipboard()->setText(SquareMemo->toPlainText() + QLatin1Char('\n'));
}

void TSquareForm::FitToText() {
    const QFontMetrics metrics(SquareMemo->font());
    int widest = 0;
    for (QTextBlock b = SquareMemo->document()->begin(); b.isValid(); b = b.next()) {
        widest = std::max(widest, metrics.horizontalAdvance(b.text()));
    }
    const int lines = SquareMemo->document()->blockCount();
    const int margin = static_cast<int>(2 * SquareMemo->document()->documentMargin()) +
                       2 * SquareMemo->frameWidth();
    // A little more than the text: the caret and rounding must not bring in a scroll bar.
    const QSize text(widest + margin + metrics.averageCharWidth() * 2,
                     lines * metrics.lineSpacing() + margin + metrics.lineSpacing() / 2);
    const QSize extra = sizeHint() - SquareMemo->sizeHint();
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

void TSquareForm::Present() {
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
