// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QFileDialog>
#include <QList>
#include <QPair>

#include <string_view>

class QFileIconProvider;

namespace vorselin::app {

// Qt's save dialog, with names that keep what precedes their suffix: Qt takes the last dot of a
// name for its suffix, so «Ворселин 29.12.1975» would lose its year to another file type and
// get no suffix of its own.
class SaveFileDialog : public QFileDialog {
  public:
    // The file types: each filter entry with its suffix; an entry without one saves the name
    // as typed.
    SaveFileDialog(QWidget* parent, const QList<QPair<QString, QString>>& types);

    // The suffix of the chosen entry, empty for one without.
    QString ChosenSuffix() const;
    // Offers name with the chosen entry's suffix.
    void OfferName(const QString& name);
    // Offers the program's name for what is to be saved, in the folder shown, unless a save
    // chose a name while the same one was suggested: that name is offered again.
    void Suggest(const QString& name);
    // The name saved to, offered again while the suggestion stays the same.
    void Chosen(const QString& path);
    // The entry a file saved at path is written as: the one whose suffix the name has (a typed
    // suffix chooses the type), else the entry chosen.
    QString SavedFilter(const QString& path) const;

    // The name typed, with its suffix: one of the types' is changed to the type chosen, and a
    // name without one gets the chosen type's.
    static QString WithSuffix(const QString& name, const QString& suffix, const QStringList& known,
                              bool typeChanged);

  protected:
    void accept() override;

  private:
    QString SuffixOf(const QString& filter) const;
    QStringList Suffixes() const;

    QList<QPair<QString, QString>> FTypes;
    QString FNameBefore; // the name as it was before another type was chosen
    QString FSuggested;  // the program's name at the last showing
    QString FChosenWith; // the program's name when a save last chose one
};

// The program's save dialog for types, as every save command shows it: names and sizes only,
// in the documents folder at first, every column of the file list in view. The file list asks
// icons, which must outlive the dialog.
SaveFileDialog* NewSaveDialog(QWidget* parent, const QList<QPair<QString, QString>>& types,
                              QFileIconProvider* icons);

// Saves bytes as the file at path; where that fails, the box over parent names the file and the
// system's reason, and the old file stays as it was.
bool SaveOrSayWhyNot(QWidget* parent, const QString& path, std::string_view bytes);

} // namespace vorselin::app
