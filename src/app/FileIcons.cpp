// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/FileIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

} // namespace vorselin::app
