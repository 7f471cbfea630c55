// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/FileIcons.h"
#include "../TestNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace vorselin::app;

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct MisleadingFile {
    const char* name;
    QByteArray content; // what Qt's own provider reads and believes
};

class FileTypes : public ::testing::TestWithParam<MisleadingFile> {};

// A file's type comes from its name alone: the same as for an empty file of that name, whatever
// it holds.
TEST_P(FileTypes, ComeFromTheNameNeverFromTheContent) {
    const MisleadingFile c = GetParam();
    QTemporaryDir full;
    QTemporaryDir empty;
    ASSERT_TRUE(full.isValid() && empty.isValid());
    const QFileInfo file(full.filePath(QString::fromUtf8(c.name)));
    const QFileInfo blank(empty.filePath(QString::fromUtf8(c.name)));
    ASSERT_TRUE(Write(file.filePath(), c.content));
    ASSERT_TRUE(Write(blank.filePath(), QByteArray()));

    // Qt's own provider reads the content and is misled: the case shows the difference.
    ASSERT_NE(QFileIconProvider().type(file), QFileIconProvider().type(blank));
    const NameOnlyIconProvider icons;
    EXPECT_EQ(icons.type(file).toStdString(), icons.type(blank).toStdString());
    EXPECT_FALSE(icons.icon(file).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Contents, FileTypes,
    ::testing::Values(MisleadingFile{"notes", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")},
                      MisleadingFile{"picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
                      MisleadingFile{"letter.zzz", QByteArray("{\\rtf1\\ansi hello}")}),
    [](const ::testing::TestParamInfo<MisleadingFile>& info) {
        return vorselin::test::IndexedName(info.index, info.param.name);
    });

// Nothing here may be opened: a read of the pipe waits for a writer, a read of /proc/kmsg (root
// only) for the next kernel message. Folders and pipes are told by their kind.
TEST(FileIcons, FilesThatBlockEveryReadAreNeverOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const NameOnlyIconProvider icons;
    for (const QString& path : {pipe, QStringLiteral("/proc/kmsg"), dir.path()}) {
        const QFileInfo info(path);
        icons.icon(info);
        EXPECT_FALSE(icons.type(info).isEmpty()) << path.toStdString();
    }
    EXPECT_EQ(icons.type(QFileInfo(dir.path())), QFileIconProvider().type(QFileInfo(dir.path())));
}

// The run's home is its own (see main.cpp), so the folders can come and go here.
TEST(FileIcons, FirstSaveFolderIsTheDocumentsFolderOrElseHome) {
    QDir home = QDir::home();
    ASSERT_TRUE(home.path().startsWith(QDir::tempPath() + QLatin1Char('/')));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir(documents).removeRecursively());
    EXPECT_EQ(FirstSaveFolder().toStdString(), QDir::homePath().toStdString());
    ASSERT_TRUE(Write(documents, "not a folder"));
    EXPECT_EQ(FirstSaveFolder().toStdString(), QDir::homePath().toStdString());
    ASSERT_TRUE(QFile::remove(documents));
    ASSERT_TRUE(home.mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(FirstSaveFolder().toStdString(), documents.toStdString());
}

} // namespace
