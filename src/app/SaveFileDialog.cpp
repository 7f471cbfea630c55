// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/SaveFileDialog.h"

#include "app/BackgroundSave.h"
#include "app/FileIcons.h"
#include "app/ScreenFit.h"
#include "app/StockDialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace vorselin::app {

namespace {

// Wide enough for the places list and every column of the file list: a type such as
// «Текстовый документ» and a date with its time in full, the names with room to spare.
void ShowEveryColumn(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* places = dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!view || !places || !splitter) {
        return;
    }
    const QFontMetrics metrics(view->font());
    const int pad = 4 * metrics.averageCharWidth();
    const QDateTime sampleTime(QDate(2026, 12, 22), QTime(4, 29));
    const int widths[] = {
        metrics.averageCharWidth() * 34,
        metrics.horizontalAdvance(QStringLiteral("1 023,9 КиБ")) + pad,
        metrics.horizontalAdvance(QStringLiteral("Текстовый документ")) + pad,
        metrics.horizontalAdvance(view->locale().toString(sampleTime, QLocale::ShortFormat)) + pad};
    int listWidth = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < 4; ++column) {
        view->header()->resizeSection(column, widths[column]);
        listWidth += widths[column];
    }
    const int placesWidth =
        std::max(places->sizeHintForColumn(0) + 2 * places->frameWidth() + pad, 120);
    splitter->setSizes({placesWidth, listWidth});
    const QSize natural = dialog.sizeHint();
    dialog.resize(
        std::max(natural.width(), placesWidth + listWidth + splitter->handleWidth() +
                                      4 * dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin)),
        std::max(natural.height(), 460));
}

} // namespace

bool SaveOrSayWhyNot(QWidget* parent, const QString& path, std::string_view bytes) {
    const SaveResult saved = SaveInBackground(parent, path, bytes);
    if (!saved.Notice.isEmpty()) {
        ShowMessage(parent, QMessageBox::Warning, saved.Notice);
    }
    if (saved.Saved || saved.Cancelled) {
        return saved.Saved;
    }
    ShowMessage(parent, QMessageBox::Critical,
                QStringLiteral("Не удаётся сохранить файл «%1».\n%2")
                    .arg(QDir::toNativeSeparators(path), saved.Error));
    return false;
}

SaveFileDialog* NewSaveDialog(QWidget* parent, const QList<QPair<QString, QString>>& types,
                              QFileIconProvider* icons) {
    // Qt's own dialog everywhere: the same filters, questions and behaviour on every desktop.
    auto* dialog = new SaveFileDialog(parent, types);
    // Before the dialog's file list sees any folder: Qt may already have set it to the folder
    // that another program left in Qt's settings.
    dialog->setIconProvider(icons);
    dialog->setProxyModel(new RussianSizes(dialog));
    dialog->setDirectory(FirstSaveFolder());
    ShowEveryColumn(*dialog);
    LabelFileDialog(*dialog);
    return dialog;
}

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
    // As a path in the folder shown: Qt on Windows shows a bare name that names no file there
    // as an empty entry.
    selectFile(directory().filePath(suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix));
}

void SaveFileDialog::Suggest(const QString& name) {
    FSuggested = name;
    if (!name.isEmpty() && name != FChosenWith) {
        OfferName(name);
    }
}

void SaveFileDialog::Chosen(const QString& path) {
    selectFile(path);
    FChosenWith = FSuggested;
}

QString SaveFileDialog::SavedFilter(const QString& path) const {
    QString chosen = selectedNameFilter();
    const QString own = QFileInfo(path).suffix();
    if (own.isEmpty() || SuffixOf(chosen).compare(own, Qt::CaseInsensitive) == 0) {
        return chosen;
    }
    for (const auto& [entry, suffix] : FTypes) {
        if (suffix.compare(own, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return chosen;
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
        // (and chooses the kind).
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
