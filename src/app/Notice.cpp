// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/Notice.h"

#include "app/AccessibleMenu.h"

#include <QAccessible>

namespace vorselin::app {

Notice::Notice(QWidget* parent) : QLabel(parent) {
    InstallAccessibility();
}

void Notice::Tell(const QString& text, const QString& spoken) {
    setText(text);
    setAccessibleName(spoken);
    if (isVisibleTo(parentWidget())) {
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
