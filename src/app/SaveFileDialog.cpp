// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/SaveFileDialog.h"

#include <QComboBox>
#include <QLineEdit>

namespace vorselin::app {

SaveFileDialog::SaveFileDialog(QWidget* parent, const QList<QPair<QString, QString>>& types)
    : QFileDialog(parent), FTypes(types) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const auto& [filter, suffix] : FTypes) {
        filters << filter;
    }
    setNameFilters(filters);
    setDefaultSuffix(SuffixOf(selectedNameFilter()));
    auto* typeList = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (typeList != nullptr && name != nullptr) {
        // The entry changes before Qt cuts the name at its last dot.
        connect(typeList, &QComboBox::currentIndexChanged, this,
                [this, name] { FNameBefore = name->text(); });
    }
    connect(this, &QFileDialog::filterSelected, this, [this, name](const QString& filter) {
        const QString suffix = SuffixOf(filter);
        // A name typed without any suffix, with the entry for all files, is saved as the first
        // type, and takes its suffix.
        setDefaultSuffix(suffix.isEmpty() && !FTypes.isEmpty() ? FTypes.front().second : suffix);
        if (name != nullptr && !FNameBefore.isNull()) {
            name->setText(WithSuffix(FNameBefore, suffix, Suffixes(), true));
        }
        FNameBefore = QString();
    });
}

QString SaveFileDialog::SuffixOf(const QString& filter) const {
    for (const auto& [entry, suffix] : FTypes) {
        if (entry == filter) {
            return suffix;
        }
    }
    return {};
}

QStringList SaveFileDialog::Suffixes() const {
    QStringList all;
    for (const auto& [entry, suffix] : FTypes) {
        if (!suffix.isEmpty() && !all.contains(suffix)) {
            all << suffix;
        }
    }
    return all;
}

QString SaveFileDialog::ChosenSuffix() const {
    return SuffixOf(selectedNameFilter());
}

void SaveFileDialog::OfferName(const QString& name) {
    const QString suffix = ChosenSuffix();
    selectFile(suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix);
}

QString SaveFileDialog::WithSuffix(const QString& name, const QString& suffix,
                                   const QStringList& known, bool typeChanged) {
    if (name.isEmpty() || name.endsWith(QLatin1Char('/')) || suffix.isEmpty()) {
        return name;
    }
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const QString own = dot > slash + 1 ? name.mid(dot + 1) : QString();
    if (!own.isEmpty() && known.contains(own, Qt::CaseInsensitive)) {
        // One of the types' suffixes: another type chosen changes it, a typed one is kept
        // (the kind follows the entry chosen, whatever the name says).
        return typeChanged ? name.left(dot + 1) + suffix : name;
    }
    // No suffix of a type («Ворселин 29.12.1975», «report»): the chosen type's is added on
    // saving; while the name is typed, it stays as it is.
    return typeChanged ? name : name + QLatin1Char('.') + suffix;
}

void SaveFileDialog::accept() {
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        const QString typed = name->text();
        const QString saved = WithSuffix(typed, ChosenSuffix(), Suffixes(), false);
        // The directory typed is left to the dialog, which opens it.
        if (saved != typed && !QFileInfo(directory(), typed).isDir()) {
            name->setText(saved);
        }
    }
    QFileDialog::accept();
}

} // namespace vorselin::app
