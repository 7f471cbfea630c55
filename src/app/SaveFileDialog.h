// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <QFileDialog>
#include <QList>
#include <QPair>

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
};

} // namespace vorselin::app
