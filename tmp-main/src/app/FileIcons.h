// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// What the save dialog needs to be safe wherever the user browses.

#include <QFileIconProvider>
#include <QIdentityProxyModel>
#include <QMimeDatabase>
#include <QString>

namespace vorselin::app {

// Icons and type names for the file dialog from a file's name alone. Qt's own provider opens a
// file whose name says nothing and reads it to guess its type, and some files block a read for
// good (/proc/kmsg waits for the next kernel message): the dialog would freeze in such a folder.
class NameOnlyIconProvider : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

  private:
    QMimeDatabase FMimeTypes;
};

// The file list with its sizes in Russian units: Qt takes the binary units from the locale's
// data, which has none in Russian, and writes «KiB» in a Russian dialog.
class RussianSizes : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

// Where the save dialog opens the first time in a run: the user's documents folder, or the home
// folder where there is none. Never what Qt remembers from other programs.
QString FirstSaveFolder();

} // namespace vorselin::app
