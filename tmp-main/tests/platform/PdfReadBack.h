// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// A PDF read back with poppler-utils, as the user's tools see it.

#include <QByteArray>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pdfreadback {

// The tools of poppler-utils that are not installed, for a test's skip message.
inline QString MissingTools() {
    QStringList missing;
    for (const char* tool : {"pdftotext", "pdfinfo", "pdffonts", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            missing << QString::fromLatin1(tool);
        }
    }
    return missing.isEmpty() ? QString()
                             : missing.join(QStringLiteral(", ")) +
                                   QStringLiteral(" (Debian package poppler-utils) not installed");
}

// Standard output of a poppler tool; a failure fails the test.
inline QByteArray Run(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool), args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

struct Word {
    QRectF Box; // in points from the paper's top left corner
    QString Text;
};

struct Page {
    QSizeF Size; // in points
    std::vector<Word> Words;
};

// Every page with its words, as pdftotext places them.
inline std::vector<Page> Pages(const QString& pdf) {
    std::vector<Page> pages;
    const QString xhtml = QString::fromUtf8(Run(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}));
    static const QRegularExpression item(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|"
                       "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = item.globalMatch(xhtml); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.empty()) {
            const QRectF box(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                             QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
            QString text = m.captured(7);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
            text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pages.back().Words.push_back({box, text});
        }
    }
    return pages;
}

// Lines as Lines gives them back: blanks run together, empty lines left out.
inline QStringList NonEmptySimplified(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines) {
        if (!line.simplified().isEmpty()) {
            out << line.simplified();
        }
    }
    return out;
}

// The text's lines in reading order, blanks run together, empty lines left out.
inline QStringList Lines(const QString& pdf) {
    const QString text =
        QString::fromUtf8(Run(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", pdf, "-"}));
    return NonEmptySimplified(text.split(QRegularExpression(QStringLiteral("[\\n\\f]"))));
}

struct Font {
    QString Name;
    bool Embedded;
};

inline std::vector<Font> Fonts(const QString& pdf) {
    std::vector<Font> fonts;
    const QStringList rows =
        QString::fromUtf8(Run(QStringLiteral("pdffonts"), {pdf})).split(QLatin1Char('\n'));
    // A header, a rule, then: name, type words, encoding, emb, sub, uni, object, generation.
    for (qsizetype i = 2; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cells.size() >= 7) {
            fonts.push_back({cells.front(), cells[cells.size() - 5] == QStringLiteral("yes")});
        }
    }
    return fonts;
}

// pdfinfo's value of a field such as "Pages" or "Page size".
inline QString Info(const QString& pdf, const QString& field) {
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf}));
    const auto m = QRegularExpression(QStringLiteral("(?m)^") + QRegularExpression::escape(field) +
                                      QStringLiteral(":[ \\t]*(.*)$"))
                       .match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The same PDF apart from the moment it was made.
inline QByteArray WithoutCreationDate(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    return QString::fromLatin1(pdf).replace(date, QStringLiteral("/CreationDate ()")).toLatin1();
}

} // namespace pdfreadback

// Failure messages show the texts, not their bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
