// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/Notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vorselin::app {

namespace {

// Screen readers speak a notification as it becomes shown, by its name.
class NoticeItem : public QAccessibleWidget {
  public:
    explicit NoticeItem(QWidget* label) : QAccessibleWidget(label, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* NoticeFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("vorselin::app::Notice") && object->isWidgetType()) {
        return new NoticeItem(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

Notice::Notice(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&NoticeFactory);
        return true;
    }();
    (void)installed;
}

void Notice::Tell(const QString& text) {
    setText(text);
    if (isVisibleTo(parentWidget()) && QAccessible::isActive()) {
        // Shown already: hidden and shown again to assistive technology only, so it is spoken
        // once more.
        QAccessibleEvent hidden(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
        return;
    }
    show();
}

} // namespace vorselin::app
