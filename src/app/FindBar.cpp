// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/FindBar.h"

#include "app/Buttons.h"
#include "app/Notice.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace vorselin::app {

namespace {

// The calls both kinds of text view have, each of its own.
QTextDocument* DocumentOf(QAbstractScrollArea* view) {
    if (auto* rich = qobject_cast<QTextEdit*>(view)) {
        return rich->document();
    }
    // Whatever is not a QTextEdit is cast to QPlainTextEdit unchecked, so a third kind of view
    // needs its own branch here and in the two functions below.
    return static_cast<QPlainTextEdit*>(view)->document();
}

// The cursor returned is a copy: moving it leaves the view alone until setTextCursor hands it
// back.
QTextCursor CursorOf(QAbstractScrollArea* view) {
    if (auto* rich = qobject_cast<QTextEdit*>(view)) {
        return rich->textCursor();
    }
    return static_cast<QPlainTextEdit*>(view)->textCursor();
}

// The rectangle of the selection's end in the view's viewport.
QRect SelectCursor(QAbstractScrollArea* view, const QTextCursor& cursor) {
    if (auto* rich = qobject_cast<QTextEdit*>(view)) {
        rich->setTextCursor(cursor);
        // Scrolling comes before cursorRect, whose viewport coordinates change with the scroll
        // position.
        rich->ensureCursorVisible();
        return rich->cursorRect();
    }
    auto* plain = static_cast<QPlainTextEdit*>(view);
    plain->setTextCursor(cursor);
    plain->ensureCursorVisible();
    return plain->cursorRect();
}

} // namespace

FindBar::FindBar(QAbstractScrollArea& view, QWidget* parent) : QWidget(parent), FView(&view) {
    setObjectName("findBar");
    setAccessibleName(QStringLiteral("Поиск в отчёте"));
    auto* caption = new QLabel(QStringLiteral("Найти:"), this);
    FField = new QLineEdit(this);
    FField->setObjectName("findField");
    FField->setAccessibleName(QStringLiteral("Найти"));
    FField->setAccessibleDescription(
        QStringLiteral("Текст для поиска в отчёте; Enter или F3 — дальше, Shift+F3 — назад, "
                       "Esc — закрыть"));
    caption->setBuddy(FField);
    FPrevious = new QPushButton(QStringLiteral("Назад"), this);
    FPrevious->setObjectName("findPrevious");
    FPrevious->setAccessibleDescription(QStringLiteral("Предыдущее место (Shift+F3)"));
    FNext = new QPushButton(QStringLiteral("Далее"), this);
    FNext->setObjectName("findNext");
    FNext->setAccessibleDescription(QStringLiteral("Следующее место (F3)"));
    FClose = new QPushButton(QStringLiteral("Закрыть"), this);
    FClose->setObjectName("findClose");
    FClose->setAccessibleDescription(QStringLiteral("Закрыть поиск (Esc)"));
    // Plain Enter on a focused button is consumed by the filter and does not go on to
    // keyPressEvent.
    for (QPushButton* button : {FPrevious, FNext, FClose}) {
        PressOnEnter(button);
        PadButton(button);
    }
    FStatus = new Notice(this);
    FStatus->setObjectName("findStatus");
    FStatus->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(FField, 1);
    layout->addWidget(FPrevious);
    layout->addWidget(FNext);
    layout->addWidget(FStatus);
    layout->addStretch(0);
    layout->addWidget(FClose);

    // textEdited comes from the user's typing only, not from setText, so Open can fill the field
    // without starting a search.
    connect(FField, &QLineEdit::textEdited, this, [this] { Find(false, true); });
    connect(FField, &QLineEdit::returnPressed, this, [this] { Find(false, false); });
    connect(FNext, &QPushButton::clicked, this, [this] { Find(false, false); });
    connect(FPrevious, &QPushButton::clicked, this, [this] { Find(true, false); });
    connect(FClose, &QPushButton::clicked, this, &FindBar::Close);
    // Hidden explicitly, so that showing the parent does not show the bar too; Open does that.
    hide();
}

// The view is not owned and must outlive its use here. The field keeps its text for the new view,
// but the old view's count no longer applies.
void FindBar::SetView(QAbstractScrollArea& view) {
    FView = &view;
    FStatus->hide();
}

void FindBar::Open() {
    const QString selected = CursorOf(FView).selectedText();
    // Search matches within one paragraph, so a selection that crosses paragraphs could not be
    // found; the field then keeps its earlier text.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) {
        FField->setText(selected);
    }
    show();
    FField->setFocus(Qt::ShortcutFocusReason);
    FField->selectAll();
}

// The field keeps its text after Close, so the search can go on while the bar is hidden.
void FindBar::FindNext(bool backward) {
    if (FField->text().isEmpty()) {
        Open();
        return;
    }
    Find(backward, false);
}

void FindBar::Close() {
    FStatus->hide();
    hide();
    FView->setFocus(Qt::OtherFocusReason);
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Close();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::ShiftModifier) {
        Find(true, false);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Searches from the view's selection, then once more from the document's far edge. An empty field
// or a failed search leaves the view's selection as it was.
void FindBar::Find(bool backward, bool fromStart) {
    const QString text = FField->text();
    if (text.isEmpty()) {
        FStatus->hide();
        return;
    }
    QTextDocument* doc = DocumentOf(FView);
    const QTextCursor at = CursorOf(FView);
    QTextCursor from(doc);
    if (backward) {
        from.setPosition(at.selectionStart());
    } else {
        // With «ан» selected at 10 to 12, typing a third letter searches from 10, so the same
        // place can grow; the next place is looked for from 12.
        from.setPosition(fromStart ? at.selectionStart() : at.selectionEnd());
    }
    // No case or whole-word flag is set. ShowFound counts with the same defaults, and a flag added
    // here alone would make its numbers disagree.
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = doc->find(text, from, flags);
    // If the selected place is the only one, this second search finds it again.
    if (found.isNull()) {
        // Round the end, or the start.
        QTextCursor edge(doc);
        if (backward) {
            edge.movePosition(QTextCursor::End);
        }
        found = doc->find(text, edge, flags);
    }
    if (found.isNull()) {
        FStatus->Tell(QStringLiteral("не найдено"));
        return;
    }
    ShowFound(found);
}

void FindBar::ShowFound(const QTextCursor& found) {
    // A place at the view's edge is brought to its middle, with lines around it to read.
    QScrollBar* scroll = FView->verticalScrollBar();
    // Taken before selecting, which may scroll: a changed value shows that the place was out of
    // view.
    const int before = scroll->value();
    const QRect caret = SelectCursor(FView, found);
    const int room = FView->viewport()->height();
    // For a caret 20 high in a viewport 400 high, a top under 20 or a bottom over 360 counts as
    // the edge.
    if (scroll->value() != before || caret.top() < caret.height() ||
        caret.bottom() > room - 2 * caret.height()) {
        scroll->setValue(scroll->value() + caret.center().y() - room / 2);
    }
    int place = 0;
    int count = 0;
    QTextDocument* doc = found.document();
    // Each search resumes at the end of the last match, and the loop runs past the found place to
    // get the total. Places starting at 5, 40 and 90 with 40 found give «2 из 3». The whole
    // document is scanned for every place shown, also while typing.
    for (QTextCursor c = doc->find(FField->text()); !c.isNull(); c = doc->find(FField->text(), c)) {
        ++count;
        if (c.selectionStart() == found.selectionStart()) {
            place = count;
        }
    }
    const QString position = QStringLiteral("%1 из %2").arg(place).arg(count);
    // A screen reader says the selection's words alone: the place and its line are told.
    FStatus->Tell(position, position + QStringLiteral(": ") + found.block().text().simplified());
}

} // namespace vorselin::app
