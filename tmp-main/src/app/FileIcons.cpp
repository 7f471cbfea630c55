// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/FileIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaType>
#include <QStandardPaths>

#include <utility>

namespace vorselin::app {

// Folders, devices, pipes and sockets are told apart by their kind, which Qt reads without
// opening them; only regular files are left to guess from their names.
QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    if (!info.isFile()) {
        return QFileIconProvider::icon(info);
    }
    const QMimeType mime = FMimeTypes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(mime.iconName(),
                            QIcon::fromTheme(mime.genericIconName(), icon(IconType::File)));
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    if (!info.isFile()) {
        return QFileIconProvider::type(info);
    }
    const QMimeType mime = FMimeTypes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

QString FirstSaveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QVariant RussianSizes::data(const QModelIndex& index, int role) const {
    QVariant value = QIdentityProxyModel::data(index, role);
    // The size column of the file list.
    if (role != Qt::DisplayRole || index.column() != 1 || value.typeId() != QMetaType::QString) {
        return value;
    }
    static const std::pair<QLatin1String, QString> units[] = {
        {QLatin1String(" KiB"), QStringLiteral(" КиБ")},
        {QLatin1String(" MiB"), QStringLiteral(" МиБ")},
        {QLatin1String(" GiB"), QStringLiteral(" ГиБ")},
        {QLatin1String(" TiB"), QStringLiteral(" ТиБ")},
        {QLatin1String(" PiB"), QStringLiteral(" ПиБ")},
        {QLatin1String(" EiB"), QStringLiteral(" ЭиБ")},
    };
    QString text = value.toString();
    for (const auto& [from, to] : units) {
        if (text.endsWith(from)) {
            text.chop(from.size());
            return text + to;
        }
    }
    return value;
}

} // namespace vorselin::app
