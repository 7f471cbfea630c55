// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "WidgetTest.h"

#include "app/SaveFileDialog.h"

#include "../TestNames.h"
#include "../platform/PdfReadBack.h"
#include "app/DocumentExport.h"
#include "app/FileIcons.h"
#include "app/QtTexts.h"
#include "platform/LocalePaper.h"
#include "platform/ReportFiles.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <sys/resource.h>

namespace {

using namespace testsupport;
using namespace vorselin::app;

const QString PlainTextFilter = QStringLiteral("Обычный текст (*.txt)");
const QString Utf8TextFilter = QStringLiteral("Текст UTF-8 (*.txt)");
const QString RtfFilter = QStringLiteral("Файл RTF (*.rtf)");
const QString PdfFilter = QStringLiteral("Документ PDF (*.pdf)");
const QString AllFilesFilter = QStringLiteral("Все файлы (*)");
const QColor Heading(0, 0, 154);
const QColor Bar(0, 136, 0);

// The 17.08.1969 report on 15.03.2024 in Windows-1251 with CR LF, made by the core's plain
// writer and checked by eye: it begins with CR LF, its stars are '*', and the carriage returns
// inside the digit-2 and next-life texts are line ends.
QByteArray ExpectedPlainText() {
    return ReadAll(QStringLiteral(VORSELIN_TEST_DATA "/report-17.08.1969.cp1251.txt"));
}

// Runs a tool of the test command; nullopt when it is not installed.
std::optional<QByteArray> RunTool(const QString& tool, const QStringList& args) {
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(exe, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

// Whitespace runs as one blank: HTML and PDF text keep words, not their spacing.
QString Simplified(const QString& s) {
    return s.simplified();
}

using pdfreadback::NonEmptySimplified;

QString DecodeEntities(QString html) {
    static const QRegularExpression numeric(QStringLiteral("&#(\\d+);"));
    QString out;
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out += html.mid(last, m.capturedStart() - last);
        const char32_t cp = m.captured(1).toUInt();
        out += QString::fromUcs4(&cp, 1);
        last = m.capturedEnd();
    }
    out += html.mid(last);
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

// The lines of unrtf's HTML: one per <br>, tags dropped.
QStringList HtmlLines(QString html) {
    html.remove(QLatin1Char('\n'));
    html.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return NonEmptySimplified(DecodeEntities(html).split(QLatin1Char('\n')));
}

// The dialog's Save button: the dialog's own checks (overwrite, default suffix) run.
void Press(QFileDialog& d) {
    QMetaObject::invokeMethod(&d, "accept");
}

void ChooseFileType(QFileDialog& d, const QString& filter);

// Types a name into the shown dialog's name field (selectFile leaves a focused field alone).
void TypeName(QFileDialog& d, const QString& name) {
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}

class DocumentCommands : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Calculate(QStringLiteral("17.08.1969"));
        ASSERT_FALSE(form.IsEmpty());
    }
    void Calculate(const QString& text) {
        TypeDateAndEnter(text);
        form.NewReport();
    }
    QTextDocument* doc() { return form.ReportView()->document(); }
    QString Path(const QString& name) const { return dir.filePath(name); }

    // The user picks a filter entry and a name in the save dialog and presses Save.
    std::shared_ptr<bool> AnswerSaveDialog(const QString& filter, const QString& path) {
        return WhenModal<QFileDialog>([filter, path](QFileDialog& d) {
            d.selectNameFilter(filter);
            TypeName(d, path);
            Press(d);
        });
    }
    std::shared_ptr<bool> AnswerQuestion(QMessageBox::StandardButton answer,
                                         QString* text = nullptr) {
        return WhenModal<QMessageBox>([answer, text](QMessageBox& m) {
            if (text) {
                *text = m.text();
            }
            QAbstractButton* button = m.button(answer);
            ASSERT_NE(button, nullptr);
            button->click();
        });
    }
    // Every question box that opens is answered No and counted.
    std::shared_ptr<int> CountQuestions() {
        auto count = std::make_shared<int>(0);
        auto* poll = new QTimer(&form);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [count] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (m && m->isVisible() && m->button(QMessageBox::No)) {
                ++*count;
                m->button(QMessageBox::No)->click();
            }
        });
        poll->start();
        return count;
    }
    // The font dialog: what it offered, then the user's choice.
    std::shared_ptr<bool> ChooseFont(const QFont& font, QFont* offered = nullptr) {
        return WhenModal<QFontDialog>([font, offered](QFontDialog& d) {
            if (offered) {
                *offered = d.currentFont();
            }
            d.setCurrentFont(font);
            d.accept();
        });
    }

    BirthDateDialog dialog;
    MainWindow form{dialog, FixedClock()};
    QTemporaryDir dir;
};

// --- Save ---

TEST_F(DocumentCommands, PlainTextIsTheWindows1251ReportByteForByte) {
    const QByteArray expected = ExpectedPlainText();
    ASSERT_TRUE(expected.startsWith("\r\n"));
    AnswerSaveDialog(PlainTextFilter, Path("report"));
    const auto questions = CountQuestions();
    form.Save();

    // The default suffix is added to a name typed without one; a new file is not asked for.
    const QString saved = Path("report.txt");
    EXPECT_EQ(*questions, 0);
    EXPECT_EQ(ReadAll(saved), expected);
    EXPECT_EQ(vorselin::platform::DocumentFile(*doc(), vorselin::FileFormat::Text, {}),
              expected.toStdString());
}

struct KindCase {
    const char* filter;
    const char* name;
    bool rtf;
    bool pdf = false;
};

class SaveKind : public DocumentCommands, public ::testing::WithParamInterface<KindCase> {};

// A type's suffix typed chooses the type, so a name never says one type while holding another;
// a name without one is saved as the entry chosen.
TEST_P(SaveKind, FollowsTheTypedSuffixElseTheEntry) {
    const KindCase c = GetParam();
    const QString path = Path(QString::fromUtf8(c.name));
    AnswerSaveDialog(QString::fromUtf8(c.filter), path);
    form.Save();

    const QByteArray saved = ReadAll(path);
    if (c.pdf) {
        EXPECT_TRUE(saved.startsWith("%PDF-")) << saved.left(40).toStdString();
    } else if (c.rtf) {
        EXPECT_TRUE(saved.startsWith("{\\rtf1\\ansi\\ansicpg1251")) << saved.left(40).toStdString();
        EXPECT_EQ(saved.toStdString(),
                  vorselin::platform::DocumentFile(*doc(), vorselin::FileFormat::Rtf,
                                                   vorselin::platform::LocalePaper()));
    } else {
        EXPECT_EQ(saved, ExpectedPlainText());
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, SaveKind,
                         ::testing::Values(KindCase{"Файл RTF (*.rtf)", "report.txt", false},
                                           KindCase{"Все файлы (*)", "report.rtf", true},
                                           KindCase{"Документ PDF (*.pdf)", "report.txt", false},
                                           KindCase{"Все файлы (*)", "report.PDF", false, true},
                                           KindCase{"Обычный текст (*.txt)", "отчёт.rtf", true},
                                           KindCase{"Все файлы (*)", "report.v2", false}),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return vorselin::test::IndexedName(info.index,
                                                                std::string(info.param.filter) +
                                                                    " " + info.param.name);
                         });

// The program's name follows the report shown, in the folder saved to last; the name chosen
// is offered again only for the same report.
TEST_F(DocumentCommands, OfferedNameFollowsTheReportShownInTheLastFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString folder = QDir(Path(QStringLiteral("sub"))).canonicalPath();
    AnswerSaveDialog(RtfFilter, folder + QStringLiteral("/first.rtf"));
    form.Save();
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/first.rtf")));

    const auto offered = [this] {
        QString shown;
        WhenModal<QFileDialog>([&shown](QFileDialog& d) {
            shown = d.selectedFiles().value(0);
            d.reject();
        });
        form.Save();
        return shown;
    };
    EXPECT_EQ(offered(), folder + QStringLiteral("/first.rtf"));
    Calculate(QStringLiteral("10.10.2010"));
    EXPECT_EQ(offered(), folder + QStringLiteral("/Ворселин 10.10.2010.rtf"));
    // Not saved, so still the report's own name.
    EXPECT_EQ(offered(), folder + QStringLiteral("/Ворселин 10.10.2010.rtf"));
}

TEST_F(DocumentCommands, FilterEntriesInOrderWithTheFirstChosenAtFirst) {
    WhenModal<QFileDialog>([](QFileDialog& d) {
        EXPECT_EQ(d.nameFilters(), (QStringList{PlainTextFilter, Utf8TextFilter, RtfFilter,
                                                PdfFilter, AllFilesFilter}));
        EXPECT_EQ(d.selectedNameFilter(), PlainTextFilter);
        // The report's own name, its date whole, with the type's suffix.
        EXPECT_EQ(d.selectedFiles().value(0).section('/', -1),
                  QStringLiteral("Ворселин 17.08.1969.txt"));
        EXPECT_EQ(d.defaultSuffix(), QStringLiteral("txt"));
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(d.testOption(QFileDialog::DontConfirmOverwrite));
        d.reject();
    });
    form.Save();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Another type changes the suffix alone, never the date before it; a name typed without a
// type's suffix is saved with the chosen one's.
TEST_F(DocumentCommands, AnotherTypeChangesOnlyTheSuffixAndATypedNameGetsIt) {
    QStringList names;
    WhenModal<QFileDialog>([&names, this](QFileDialog& d) {
        auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        for (const QString& filter : {RtfFilter, PdfFilter, AllFilesFilter, PlainTextFilter}) {
            ChooseFileType(d, filter);
            names << edit->text();
        }
        TypeName(d, Path("Ворселин 17.08.1969"));
        ChooseFileType(d, RtfFilter);
        // Qt alone makes it «Ворселин 17.08.rtf».
        EXPECT_EQ(edit->text(), Path("Ворселин 17.08.1969"));
        Press(d);
    });
    form.Save();
    EXPECT_EQ(names, (QStringList{"Ворселин 17.08.1969.rtf", "Ворселин 17.08.1969.pdf",
                                  "Ворселин 17.08.1969.pdf", "Ворселин 17.08.1969.txt"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Ворселин 17.08.1969.rtf")});
    EXPECT_TRUE(ReadAll(Path("Ворселин 17.08.1969.rtf")).startsWith("{\\rtf1"));
}

TEST(SaveFileName, KeepsWhatPrecedesTheSuffix) {
    struct Case {
        const char* name;
        const char* suffix;
        bool typeChanged;
        const char* expected;
    };
    const QStringList known{"txt", "rtf", "pdf"};
    for (const Case& c : {
             Case{"Ворселин 29.12.1975", "txt", false, "Ворселин 29.12.1975.txt"},
             Case{"Ворселин 29.12.1975", "rtf", true, "Ворселин 29.12.1975"},
             Case{"Ворселин 29.12.1975.txt", "rtf", true, "Ворселин 29.12.1975.rtf"},
             Case{"Ворселин 29.12.1975.TXT", "pdf", true, "Ворселин 29.12.1975.pdf"},
             // A type's suffix typed is kept: the kind follows the entry.
             Case{"report.txt", "rtf", false, "report.txt"},
             Case{"report", "pdf", false, "report.pdf"},
             Case{"/tmp/a.b/report", "rtf", false, "/tmp/a.b/report.rtf"},
             // The entry for all files saves the name as typed.
             Case{"Ворселин 29.12.1975", "", false, "Ворселин 29.12.1975"},
             Case{"", "txt", false, ""},
         }) {
        EXPECT_EQ(SaveFileDialog::WithSuffix(QString::fromUtf8(c.name), QString::fromUtf8(c.suffix),
                                             known, c.typeChanged),
                  QString::fromUtf8(c.expected))
            << c.name << " " << c.suffix;
    }
}

TEST_F(DocumentCommands, DialogShowsEveryColumnAndSaysFolderInRussian) {
    QTranslator qtTexts;
    ASSERT_TRUE(qtTexts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"),
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    FileTypeTexts fileTypes;
    QCoreApplication::installTranslator(&qtTexts);
    QCoreApplication::installTranslator(&fileTypes);
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(dir.path())), QStringLiteral("Папка"));
    ASSERT_TRUE(WriteAll(Path("old.txt"), QByteArray(2048, 'x')));

    QString size;
    WhenModal<QFileDialog>([this, &size](QFileDialog& d) {
        auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        // Sizes in Russian units, as the rest of the dialog speaks: «2,0 КиБ», never «KiB».
        d.setDirectory(dir.path());
        const QModelIndex root = view->rootIndex();
        WaitUntil([&] { return view->model()->rowCount(root) > 0; });
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            if (view->model()->index(row, 0, root).data().toString() == QStringLiteral("old.txt")) {
                size = view->model()->index(row, 1, root).data().toString();
            }
        }
        const QFontMetrics metrics(view->font());
        const QDateTime time(QDate(2026, 12, 22), QTime(4, 29));
        const QString widest[] = {QStringLiteral("Текстовый документ"),
                                  view->locale().toString(time, QLocale::ShortFormat)};
        EXPECT_GE(view->header()->sectionSize(2), metrics.horizontalAdvance(widest[0]));
        EXPECT_GE(view->header()->sectionSize(3), metrics.horizontalAdvance(widest[1]));
        // All four columns stand in the list without a horizontal scroll.
        EXPECT_LE(view->header()->length(), view->viewport()->width());
        d.reject();
    });
    form.Save();
    EXPECT_TRUE(size.endsWith(QStringLiteral(" КиБ"))) << size.toStdString();
    QCoreApplication::removeTranslator(&fileTypes);
    QCoreApplication::removeTranslator(&qtTexts);
}

// Beside the Windows-1251 text (the default, byte for byte as ever), the same lines in UTF-8
// with LF ends: what vorselin-report writes to a terminal.
TEST_F(DocumentCommands, Utf8EntrySavesTheLinesInUtf8WithLfEnds) {
    const QString path = Path("report.txt");
    AnswerSaveDialog(Utf8TextFilter, path);
    form.Save();
    const QByteArray saved = ReadAll(path);
    EXPECT_EQ(QString::fromUtf8(saved).toStdString(),
              (ViewLines(doc()).join('\n') + '\n').toStdString());
    EXPECT_FALSE(saved.contains('\r'));
    EXPECT_TRUE(saved.contains("ТАРАМОНДА"));
    EXPECT_EQ(vorselin::platform::DocumentFile(*doc(), vorselin::FileFormat::Text, {}),
              ExpectedPlainText().toStdString());
}

TEST_F(DocumentCommands, DecliningToReplaceAFileWritesNothingAndKeepsTheDialogOpen) {
    const QString path = Path("report.txt");
    ASSERT_TRUE(WriteAll(path, "old"));
    bool stillOpen = false;
    WhenModal<QFileDialog>([this, path, &stillOpen](QFileDialog& d) {
        d.selectNameFilter(PlainTextFilter);
        TypeName(d, path);
        WhenModal<QMessageBox>([&d, &stillOpen](QMessageBox& m) {
            m.button(QMessageBox::No)->click();
            QTimer::singleShot(50, &d, [&d, &stillOpen] {
                stillOpen = d.isVisible();
                d.reject();
            });
        });
        Press(d);
    });
    form.Save();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.txt"});
}

TEST_F(DocumentCommands, DialogOffersTheLastEntryAndNameAndAsksBeforeOverwriting) {
    const QString path = Path("report.rtf");
    AnswerSaveDialog(RtfFilter, path);
    form.Save();
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_TRUE(WriteAll(path, "old"));

    // The same entry and name again; the file exists now, so Qt asks before replacing it.
    QString overwriteQuestion;
    WhenModal<QFileDialog>([this, path, &overwriteQuestion](QFileDialog& d) {
        EXPECT_EQ(d.selectedNameFilter(), RtfFilter);
        EXPECT_EQ(d.selectedFiles(), QStringList{path});
        AnswerQuestion(QMessageBox::Yes, &overwriteQuestion);
        Press(d);
    });
    form.Save();
    EXPECT_TRUE(overwriteQuestion.contains(QStringLiteral("report.rtf")));
    EXPECT_EQ(ReadAll(path).toStdString(),
              vorselin::platform::DocumentFile(*doc(), vorselin::FileFormat::Rtf,
                                               vorselin::platform::LocalePaper()));

    // Cancelled: nothing written.
    ASSERT_TRUE(WriteAll(path, "old"));
    WhenModal<QFileDialog>([](QFileDialog& d) { d.reject(); });
    form.Save();
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
}

// Qt's file dialog keeps the last folder it showed in Qt's settings, for every Qt program. The
// run has settings of its own (see main.cpp), so this test can leave a hostile one there: a
// folder where Qt's own dialog froze for good as soon as it listed it.
TEST_F(DocumentCommands, SaveDialogStartsInTheDocumentsFolderThenWhereTheLastSaveWent) {
    const QString settingsFile =
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    ASSERT_TRUE(settingsFile.startsWith(QDir::homePath() + QLatin1Char('/')));
    ASSERT_TRUE(QDir::homePath().startsWith(QDir::tempPath() + QLatin1Char('/')))
        << "the run writes the real user's settings: " << settingsFile.toStdString();
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///proc"));
    }
    ASSERT_TRUE(QDir::home().mkpath(QStringLiteral("Documents")));
    const QString documents = QDir::home().filePath(QStringLiteral("Documents"));

    QString first;
    WhenModal<QFileDialog>([&first](QFileDialog& d) {
        first = d.directory().path();
        d.reject();
    });
    form.Save();
    EXPECT_EQ(first.toStdString(), documents.toStdString());

    const QString path = Path("report.txt");
    AnswerSaveDialog(PlainTextFilter, path);
    form.Save();
    ASSERT_TRUE(QFileInfo::exists(path));
    QString next;
    WhenModal<QFileDialog>([&next](QFileDialog& d) {
        next = d.directory().path();
        d.reject();
    });
    form.Save();
    EXPECT_EQ(next.toStdString(), QDir(dir.path()).canonicalPath().toStdString());
}

// In /proc, /proc/kmsg blocks every read until the kernel logs again: a dialog that read files to
// guess their types stopped there for good (readable by root only, as CI runs).
TEST_F(DocumentCommands, BrowsingIntoProcAndBackThenSavingWorks) {
    const QString path = Path("report.txt");
    bool listed = false;
    WhenModal<QFileDialog>([this, path, &listed](QFileDialog& d) {
        auto* files = d.findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        // A folder's name and Enter go into the folder, as the user does it.
        d.setViewMode(QFileDialog::Detail);
        TypeName(d, QStringLiteral("/proc"));
        Press(d);
        EXPECT_EQ(d.directory().path(), QStringLiteral("/proc"));
        listed = WaitUntil([files] {
            const QModelIndex kmsg = files->index(QStringLiteral("/proc/kmsg"), 2);
            return kmsg.isValid() && !kmsg.data().toString().isEmpty();
        });
        TypeName(d, dir.path());
        Press(d);
        TypeName(d, path);
        Press(d);
    });
    form.Save();
    EXPECT_TRUE(listed) << "/proc was never listed";
    EXPECT_EQ(ReadAll(path), ExpectedPlainText());
}

TEST_F(DocumentCommands, RtfReadBackByUnrtfKeepsTextColoursBoldAndCentring) {
    const QString path = Path("report.rtf");
    ASSERT_TRUE(form.SaveReport(path, vorselin::FileFormat::Rtf));
    const auto html = RunTool(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    if (!html) {
        GTEST_SKIP() << "unrtf (Debian package unrtf) is not installed";
    }
    const QString text = QString::fromUtf8(*html);

    // Every line in Cyrillic, in order (unrtf's text form cannot show Cyrillic; its HTML can).
    EXPECT_EQ(HtmlLines(text), NonEmptySimplified(ViewLines(doc())));

    const QString decoded = DecodeEntities(text);
    // Headings: centred, dark blue and bold.
    const QRegularExpression heading(
        QStringLiteral("<center>(?:(?!</center>).)*<font color=\"#00009a\"><b>([^<]*)</b>"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList headings;
    for (auto it = heading.globalMatch(decoded); it.hasNext();) {
        headings << Simplified(it.next().captured(1));
    }
    EXPECT_EQ(headings, (QStringList{"----------- ТАРАМОНДА ----------",
                                     "----------- ГАРМОНИЯ ЦИФР (Метод Пифагора) ----------",
                                     "----------- Кем Вы будете в следующей жизни? ----------"}));
    // The stars of every bar with stars, green.
    int barsWithStars = 0;
    for (const QString& line : ViewLines(doc())) {
        barsWithStars += line.endsWith(QLatin1Char('*')) ? 1 : 0;
    }
    EXPECT_GT(barsWithStars, 10);
    EXPECT_EQ(
        decoded.count(QRegularExpression(QStringLiteral("<font color=\"#008800\">\\*+</font>"))),
        barsWithStars);
}

TEST_F(DocumentCommands, FontChangedBeforeSavingIsInTheRtf) {
    ChooseFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    form.ChooseFont();
    const QString path = Path("report.rtf");
    ASSERT_TRUE(form.SaveReport(path, vorselin::FileFormat::Rtf));
    const QByteArray rtf = ReadAll(path);
    EXPECT_TRUE(rtf.contains("\\fcharset204 DejaVu Serif;"));
    EXPECT_FALSE(rtf.contains("Courier New"));
    EXPECT_TRUE(rtf.contains("\\fs28"));
    EXPECT_FALSE(rtf.contains("\\fs20"));

    const auto html = RunTool(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    if (!html) {
        GTEST_SKIP() << "unrtf (Debian package unrtf) is not installed";
    }
    EXPECT_TRUE(html->contains("<font face=\"DejaVu Serif\">"));
    EXPECT_FALSE(html->contains("Courier New"));
}

enum class Target { ParentIsAFile, MissingFolder, ExistingFolder, ExistingFileOverTheSizeLimit };

struct FailureCase {
    const char* name;
    Target target;
    int errnum; // the system's reason expected in the message; 0: any
    vorselin::FileFormat format = vorselin::FileFormat::Text;
};

class SaveFailure : public DocumentCommands, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFailure, ShowsTheSystemsMessageAndChangesNothing) {
    const FailureCase c = GetParam();
    QString path;
    const QByteArray old("the report saved before");
    switch (c.target) {
    case Target::ParentIsAFile:
        ASSERT_TRUE(WriteAll(Path("plain"), old));
        path = Path("plain/report.txt");
        break;
    case Target::MissingFolder:
        path = Path("missing/report.txt");
        break;
    case Target::ExistingFolder:
        ASSERT_TRUE(QDir(dir.path()).mkdir("report.txt"));
        path = Path("report.txt");
        break;
    case Target::ExistingFileOverTheSizeLimit:
        // ulimit -f below the new content: a failed write, not the end of the program.
        path = Path("report.txt");
        ASSERT_TRUE(WriteAll(path, old));
        break;
    }
    const QString before = doc()->toHtml();
    const QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QString title;
    const auto shown = WhenModal<QMessageBox>([&](QMessageBox& m) {
        icon = m.icon();
        text = m.text();
        title = m.windowTitle();
        EXPECT_EQ(m.parentWidget(), &form);
        m.button(QMessageBox::Ok)->click();
    });
    rlimit unlimited{};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    const auto fileSizeSignal = ::signal(SIGXFSZ, SIG_IGN);
    if (c.target == Target::ExistingFileOverTheSizeLimit) {
        const rlimit small{64, unlimited.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    EXPECT_FALSE(form.SaveReport(path, c.format));
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    ::signal(SIGXFSZ, fileSizeSignal);

    EXPECT_TRUE(*shown);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(title, form.windowTitle());
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    if (c.errnum != 0) {
        EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(c.errnum))))
            << text.toStdString();
    }
    EXPECT_EQ(doc()->toHtml(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              entries);
    if (c.target == Target::ParentIsAFile) {
        EXPECT_EQ(ReadAll(Path("plain")), old);
    } else if (c.target == Target::ExistingFileOverTheSizeLimit) {
        EXPECT_EQ(ReadAll(path), old);
    } else if (c.target == Target::ExistingFolder) {
        EXPECT_TRUE(QFileInfo(path).isDir());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveFailure,
    ::testing::Values(
        FailureCase{"ParentIsAFile", Target::ParentIsAFile, ENOTDIR},
        FailureCase{"MissingFolder", Target::MissingFolder, ENOENT},
        FailureCase{"ExistingFolder", Target::ExistingFolder, 0},
        FailureCase{"ExistingFileOverTheSizeLimit", Target::ExistingFileOverTheSizeLimit, EFBIG},
        FailureCase{"PdfParentIsAFile", Target::ParentIsAFile, ENOTDIR, vorselin::FileFormat::Pdf},
        FailureCase{"PdfOverTheSizeLimit", Target::ExistingFileOverTheSizeLimit, EFBIG,
                    vorselin::FileFormat::Pdf}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Print ---

struct Word {
    QRectF box;
    QString text;
};

// The words of a page as pdftotext places them, in points from the paper's corner.
std::vector<Word> PageWords(const QString& pdf, int page = 1) {
    std::vector<Word> words;
    const QString number = QString::number(page);
    const auto xhtml = RunTool(QStringLiteral("pdftotext"),
                               {"-bbox", "-f", number, "-l", number, pdf, QStringLiteral("-")});
    if (!xhtml) {
        return words;
    }
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(QString::fromUtf8(*xhtml)); it.hasNext();) {
        const auto m = it.next();
        words.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         m.captured(5)});
    }
    return words;
}

int PdfPages(const QString& pdf) {
    const auto info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(info.value_or("")));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TEST_F(DocumentCommands, PrintsTheWholeReportOnThePrintableAreaWithoutNumbers) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed";
    }
    const QString pdf = Path("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setDocName(QStringLiteral("not this"));
    // As the print command sets up its printer.
    SetReportMargins(printer);
    form.PrintReport(printer);
    ASSERT_TRUE(QFileInfo::exists(pdf));

    // Every line, in order, with a page's own break or a line wrapped on paper as a blank.
    const QString text =
        QString::fromUtf8(RunTool("pdftotext", {"-enc", "UTF-8", pdf, "-"}).value_or(""));
    const QString flowing = Simplified(text);
    qsizetype from = 0;
    for (const QString& line : NonEmptySimplified(ViewLines(doc()))) {
        const qsizetype at = flowing.indexOf(line, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << line.toStdString();
        from = at < 0 ? from : at + line.size();
    }
    // And only once: a page holds whole lines, without a clipped copy of the next page's first.
    EXPECT_EQ(flowing.toStdString(), NonEmptySimplified(ViewLines(doc())).join(' ').toStdString());
    // No page numbers: no line of the printout is a number alone.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\n\\f]")))) {
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^\\s*\\d+\\s*$")).match(line).hasMatch())
            << line.toStdString();
    }
    // The pages of the layout on the printable area: more than one for a whole report.
    const auto layout = PrintLayout(*doc(), printer);
    EXPECT_GE(layout->pageCount(), 2);
    EXPECT_EQ(PdfPages(pdf), layout->pageCount());
    // The job, and so the PDF, is named by the report's date, whatever name the printer had.
    const auto info = RunTool("pdfinfo", {pdf}).value_or("");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(?m)^Title:\\s*Ворселин — 17\\.08\\.1969$"))
                    .match(QString::fromUtf8(info))
                    .hasMatch())
        << info.toStdString();
    EXPECT_EQ(printer.docName(), QStringLiteral("Ворселин — 17.08.1969"));

    // A PDF has no unprintable border, so the page keeps 10 mm all round; the text starts at
    // that corner: the left edge of the lines is the 10-point indent further in, the heading
    // stands below the empty first line. Every page stays inside the margins.
    const std::vector<Word> words = PageWords(pdf);
    ASSERT_FALSE(words.empty());
    const qreal mm10 = 10.0 * 72.0 / 25.4;
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Point);
    EXPECT_NEAR(margins.left(), mm10, 0.5);
    EXPECT_NEAR(margins.top(), mm10, 0.5);
    EXPECT_NEAR(margins.right(), mm10, 0.5);
    EXPECT_NEAR(margins.bottom(), mm10, 0.5);
    qreal left = 1e9;
    qreal top = 1e9;
    for (const Word& w : words) {
        left = std::min(left, w.box.left());
        top = std::min(top, w.box.top());
    }
    EXPECT_NEAR(left, mm10 + 10.0, 1.0);
    const qreal dpiY = std::round(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    const QTextBlock title = layout->findBlockByNumber(1);
    const qreal titleTop = layout->documentLayout()->blockBoundingRect(title).top() * 72.0 / dpiY;
    EXPECT_GT(titleTop, 5.0);
    EXPECT_NEAR(top, mm10 + titleTop, 2.5);
    // What is drawn stays inside the margins on every page (the text is clipped to the page,
    // so the pixels tell, not the words).
    for (const char* page : {"1", "2"}) {
        const auto shot = RunTool("pdftoppm", {"-png", "-r", "72", "-f", page, "-l", page, pdf});
        const QImage paper = QImage::fromData(shot.value_or(""), "PNG");
        ASSERT_FALSE(paper.isNull());
        const QRect inside =
            QRect(QPoint(0, 0), paper.size()).marginsRemoved(QMargins(27, 27, 27, 27));
        int outside = 0;
        for (int y = 0; y < paper.height(); ++y) {
            for (int x = 0; x < paper.width(); ++x) {
                outside += !inside.contains(x, y) && qGray(paper.pixel(x, y)) < 200 ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0) << "page " << page;
    }
    EXPECT_EQ(words.front().text, QStringLiteral("-----------"));
    // Centred: the title's words lie around the middle of the page.
    const QPageLayout page = printer.pageLayout();
    const qreal middle = page.paintRect(QPageLayout::Point).width() / 2;
    EXPECT_LT(words[0].box.left(), middle);
    EXPECT_GT(words[2].box.right(), middle);

    // Colours as on screen: blue heading and green stars on the first page.
    const auto png = RunTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", pdf});
    const QImage image = QImage::fromData(png.value_or(""), "PNG");
    ASSERT_FALSE(image.isNull());
    int blue = 0;
    int green = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            blue += p.blue() - std::max(p.red(), p.green()) > 60 ? 1 : 0;
            green += p.green() - std::max(p.red(), p.blue()) > 40 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 20);
    EXPECT_GT(green, 20);
}

// From the print dialog, a preview of the pages as they will print; nothing is printed by it.
TEST_F(DocumentCommands, PrintDialogOffersAPreviewOfThePages) {
    int pages = 0;
    WhenModal<QPrintDialog>([this, &pages](QPrintDialog& d) {
        auto* preview = d.findChild<QPushButton*>(QStringLiteral("previewButton"));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->text(), QStringLiteral("Просмотр..."));
        // Printed to a file, the report's name with its date whole.
        auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(QFileInfo(file->text()).fileName(), QStringLiteral("Ворселин 17.08.1969.pdf"));
        WhenModal<QPrintPreviewDialog>([&pages](QPrintPreviewDialog& p) {
            auto* widget = p.findChild<QPrintPreviewWidget*>();
            if (widget != nullptr) {
                widget->updatePreview();
                pages = widget->pageCount();
            }
            p.reject();
        });
        preview->click();
        d.reject();
    });
    form.Print();
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The preview's «Печать» prints the pages once, as the print dialog was set, and ends the
// command: no second print dialog, nothing left open to print again.
TEST_F(DocumentCommands, PrintingFromThePreviewPrintsOnceAndClosesTheCommand) {
    const QString pdf = Path("previewed.pdf");
    auto* extra = new QTimer(&form);
    int secondDialogs = 0;
    bool stillOpen = true;
    WhenModal<QPrintDialog>([&](QPrintDialog& d) {
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(printers, nullptr);
        ASSERT_NE(file, nullptr);
        printers->setCurrentIndex(printers->count() - 1);
        file->setText(pdf);
        // Any print dialog but this one is a second print.
        extra->setInterval(5);
        QObject::connect(extra, &QTimer::timeout, [&d, &secondDialogs] {
            auto* other = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (other != nullptr && other != &d && other->isVisible()) {
                ++secondDialogs;
                other->reject();
            }
        });
        extra->start();
        WhenModal<QPrintPreviewDialog>([](QPrintPreviewDialog& p) {
            const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            for (QAction* action : p.findChildren<QAction*>()) {
                if (action->text() == print) {
                    action->trigger();
                    return;
                }
            }
            ADD_FAILURE() << "no print action in the preview";
            p.reject();
        });
        d.findChild<QPushButton*>(QStringLiteral("previewButton"))->click();
        stillOpen = d.isVisible();
        if (stillOpen) {
            d.reject();
        }
    });
    form.Print();
    extra->stop();
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(secondDialogs, 0);
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));
}

// Printed to a file, the report shown names it, in the folder saves start in at first and in
// the folder printed to last afterwards.
TEST_F(DocumentCommands, PrintToFileOffersTheReportShownInTheSaveFolder) {
    const auto offered = [this](const QString& printTo) {
        QString shown;
        WhenModal<QPrintDialog>([&shown, printTo](QPrintDialog& d) {
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(printers, nullptr);
            ASSERT_NE(file, nullptr);
            shown = file->text();
            if (printTo.isEmpty()) {
                d.reject();
                return;
            }
            printers->setCurrentIndex(printers->count() - 1);
            file->setText(printTo);
            d.accept();
        });
        form.Print();
        return shown;
    };
    EXPECT_EQ(offered(QString()),
              QDir(FirstSaveFolder()).filePath(QStringLiteral("Ворселин 17.08.1969.pdf")));
    ASSERT_EQ(offered(Path("mine.pdf")),
              QDir(FirstSaveFolder()).filePath(QStringLiteral("Ворселин 17.08.1969.pdf")));
    Calculate(QStringLiteral("10.10.2010"));
    EXPECT_EQ(offered(QString()), Path("Ворселин 10.10.2010.pdf"));
}

TEST_F(DocumentCommands, PrintCommandPrintsOnTheChosenPrinterAndCancelPrintsNothing) {
    const QString pdf = Path("chosen.pdf");
    WhenModal<QPrintDialog>([](QPrintDialog& d) { d.reject(); });
    form.Print();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // Qt's own print dialog: its last printer entry prints to a file. The dialog shows the
    // margins the report prints with, and the ones the user sets in its page setup hold.
    QMarginsF shown;
    WhenModal<QPrintDialog>([pdf, &shown](QPrintDialog& d) {
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(printers, nullptr);
        ASSERT_NE(file, nullptr);
        printers->setCurrentIndex(printers->count() - 1);
        ASSERT_TRUE(printers->currentText().contains(QStringLiteral("PDF")));
        // The entry's name whole: «Печать в файл (PDF)» is not cut.
        EXPECT_GE(printers->width(),
                  printers->fontMetrics().horizontalAdvance(printers->currentText()));
        file->setText(pdf);
        shown = d.printer()->pageLayout().margins(QPageLayout::Millimeter);
        d.printer()->setPageMargins(QMarginsF(25, 20, 25, 20), QPageLayout::Millimeter);
        d.accept();
    });
    form.Print();
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));
    EXPECT_NEAR(shown.left(), 10.0, 0.1);
    EXPECT_NEAR(shown.top(), 10.0, 0.1);
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        qreal left = 1e9;
        for (const Word& w : PageWords(pdf)) {
            left = std::min(left, w.box.left());
        }
        // 25 mm and the 10-point indent.
        EXPECT_NEAR(left, 25.0 * 72.0 / 25.4 + 10.0, 1.0);
    }
}

// --- Font ---

QString FamilyAt(QTextDocument* doc, int pos) {
    return CharAt(doc, pos).font().resolve(doc->defaultFont()).family();
}
qreal SizeAt(QTextDocument* doc, int pos) {
    return CharAt(doc, pos).font().resolve(doc->defaultFont()).pointSizeF();
}

TEST_F(DocumentCommands, FontWithNothingSelectedChangesTheWholeReportAndTheNextOne) {
    QTextCursor caret(doc());
    caret.setPosition(doc()->findBlockByNumber(6).position() + 3);
    form.ReportView()->setTextCursor(caret);
    const int caretAt = caret.position();

    QFont offered;
    ChooseFont(QFont(QStringLiteral("DejaVu Serif"), 14), &offered);
    form.ChooseFont();

    // It offered the caret's font: the face that "Courier New" stands for here, 10 points.
    EXPECT_EQ(offered.family(), QFontInfo(QFont(QStringLiteral("Courier New"))).family());
    EXPECT_EQ(offered.pointSizeF(), 10.0);

    for (QTextBlock b = doc()->begin(); b.isValid(); b = b.next()) {
        for (int i = 0; i < b.length() - 1; ++i) {
            const int pos = b.position() + i;
            ASSERT_EQ(FamilyAt(doc(), pos), QStringLiteral("DejaVu Serif"))
                << b.text().toStdString();
            ASSERT_EQ(SizeAt(doc(), pos), 14.0);
        }
    }
    const QTextBlock title = doc()->findBlockByNumber(1);
    EXPECT_TRUE(HasColour(CharAt(doc(), title.position()), Heading));
    EXPECT_EQ(CharAt(doc(), title.position()).fontWeight(), QFont::Bold);
    const QTextBlock will = doc()->findBlockByNumber(5);
    ASSERT_TRUE(will.text().endsWith(QLatin1Char('*'))) << will.text().toStdString();
    EXPECT_TRUE(HasColour(CharAt(doc(), will.position() + will.length() - 2), Bar));
    EXPECT_TRUE(IsAutomaticColour(CharAt(doc(), will.position())));
    EXPECT_FALSE(form.ReportView()->textCursor().hasSelection());
    EXPECT_EQ(form.ReportView()->textCursor().position(), caretAt);

    // The next report takes the font over.
    Calculate(QStringLiteral("01.01.2001"));
    EXPECT_EQ(FamilyAt(doc(), doc()->findBlockByNumber(3).position()),
              QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(SizeAt(doc(), doc()->findBlockByNumber(3).position()), 14.0);
    EXPECT_EQ(QFontInfo(form.ReportView()->document()->defaultFont()).family(),
              QStringLiteral("DejaVu Serif"));
}

TEST_F(DocumentCommands, FontWithASelectionChangesOnlyTheSelectionWhichStaysSelected) {
    const QTextBlock title = doc()->findBlockByNumber(1);
    const int start = title.position() + 5;
    const int end = doc()->findBlockByNumber(3).position() + 4;
    QTextCursor selection(doc());
    selection.setPosition(end);
    selection.setPosition(start, QTextCursor::KeepAnchor);
    form.ReportView()->setTextCursor(selection);
    const QFont before = form.ReportView()->document()->defaultFont();

    ChooseFont(QFont(QStringLiteral("DejaVu Sans"), 16));
    form.ChooseFont();

    for (int pos = title.position(); pos < end + 6; ++pos) {
        const bool inside = pos >= start && pos < end;
        if (doc()->characterAt(pos) == QChar::ParagraphSeparator) {
            continue;
        }
        EXPECT_EQ(FamilyAt(doc(), pos) == QStringLiteral("DejaVu Sans"), inside) << pos;
        EXPECT_EQ(SizeAt(doc(), pos) == 16.0, inside) << pos;
    }
    EXPECT_TRUE(HasColour(CharAt(doc(), start), Heading));
    EXPECT_EQ(CharAt(doc(), start).fontWeight(), QFont::Bold);
    EXPECT_EQ(form.ReportView()->textCursor().anchor(), end);
    EXPECT_EQ(form.ReportView()->textCursor().position(), start);
    EXPECT_EQ(form.ReportView()->document()->defaultFont(), before);

    // Asked again, the dialog offers the selection's font; cancelled, nothing changes.
    const QString html = doc()->toHtml();
    QFont offered;
    WhenModal<QFontDialog>([&offered](QFontDialog& d) {
        offered = d.currentFont();
        d.reject();
    });
    form.ChooseFont();
    EXPECT_EQ(offered.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(offered.pointSizeF(), 16.0);
    EXPECT_EQ(doc()->toHtml(), html);
}

TEST_F(DocumentCommands, FontAcceptedAsOfferedKeepsTheFontsName) {
    WhenModal<QFontDialog>([](QFontDialog& d) { d.accept(); });
    form.ChooseFont();
    EXPECT_EQ(FamilyAt(doc(), doc()->findBlockByNumber(3).position()),
              QStringLiteral("Courier New"));
    EXPECT_TRUE(vorselin::platform::DocumentFile(*doc(), vorselin::FileFormat::Rtf,
                                                 vorselin::platform::LocalePaper())
                    .find("Courier New;") != std::string::npos);
}

// Regular text is offered as regular, whatever the face's own style names are.
class FontPreset : public DocumentCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P(FontPreset, RegularTextIsOfferedRegular) {
    const QString family = QString::fromLatin1(GetParam());
    if (QFontInfo(QFont(family)).family() != family) {
        GTEST_SKIP() << GetParam() << " is not installed";
    }
    ChooseFont(QFont(family, 12));
    form.ChooseFont();
    QFont offered;
    WhenModal<QFontDialog>([&offered](QFontDialog& d) {
        offered = d.currentFont();
        d.reject();
    });
    form.ChooseFont();
    EXPECT_EQ(QFontInfo(offered).family(), family);
    EXPECT_FALSE(offered.italic()) << offered.styleName().toStdString();
    EXPECT_EQ(offered.weight(), QFont::Normal) << offered.styleName().toStdString();
    EXPECT_EQ(offered.stretch() == QFont::AnyStretch ? 100 : offered.stretch(), 100)
        << offered.styleName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faces, FontPreset,
                         ::testing::Values("Liberation Mono", "DejaVu Serif", "DejaVu Sans Mono",
                                           "Liberation Serif"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// --- Save as PDF ---

// The user picks an entry in the dialog's list of file types.
void ChooseFileType(QFileDialog& d, const QString& filter) {
    auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    const int i = types->findText(filter);
    ASSERT_GE(i, 0);
    // With the keyboard, as a user may: the combo box then reports the entry as chosen.
    types->setFocus();
    while (types->currentIndex() < i) {
        QTest::keyClick(types, Qt::Key_Down);
    }
    while (types->currentIndex() > i) {
        QTest::keyClick(types, Qt::Key_Up);
    }
}

struct SuffixCase {
    const char* filter;
    const char* saved; // the name "report" typed without an extension becomes
};

class TypedName : public DocumentCommands, public ::testing::WithParamInterface<SuffixCase> {};

TEST_P(TypedName, TakesTheSuffixOfTheChosenFileType) {
    const QString filter = QString::fromUtf8(GetParam().filter);
    WhenModal<QFileDialog>([this, filter](QFileDialog& d) {
        ChooseFileType(d, filter);
        TypeName(d, Path("report"));
        Press(d);
    });
    form.Save();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{GetParam().saved});

    // The entry is offered again with its suffix; another entry brings its own.
    WhenModal<QFileDialog>([filter](QFileDialog& d) {
        EXPECT_EQ(d.selectedNameFilter(), filter);
        ChooseFileType(d, filter == RtfFilter ? PdfFilter : RtfFilter);
        EXPECT_EQ(d.defaultSuffix(),
                  filter == RtfFilter ? QStringLiteral("pdf") : QStringLiteral("rtf"));
        d.reject();
    });
    form.Save();
}

INSTANTIATE_TEST_SUITE_P(Entries, TypedName,
                         ::testing::Values(SuffixCase{"Обычный текст (*.txt)", "report.txt"},
                                           SuffixCase{"Текст UTF-8 (*.txt)", "report.txt"},
                                           SuffixCase{"Файл RTF (*.rtf)", "report.rtf"},
                                           SuffixCase{"Документ PDF (*.pdf)", "report.pdf"},
                                           SuffixCase{"Все файлы (*)", "report.txt"}),
                         [](const auto& info) {
                             // The saved name's extension, numbered: "Все файлы" saves .txt too.
                             const std::string saved = info.param.saved;
                             return saved.substr(saved.find('.') + 1) + std::to_string(info.index);
                         });

// The PDF as the user's tools read it: every line of the view, in order and whole; the view's
// look (Courier New's face, bold dark-blue centred headings, green stars, the 10-point indent);
// the locale's paper with 15 mm of margin; the fonts embedded.
TEST_F(DocumentCommands, PdfHoldsEveryLineInTheViewsLookOnTheLocalesPaper) {
    const QString missing = pdfreadback::MissingTools();
    if (!missing.isEmpty()) {
        GTEST_SKIP() << missing.toStdString();
    }
    const QString pdf = Path("report.pdf");
    ASSERT_TRUE(form.SaveReport(pdf, vorselin::FileFormat::Pdf));
    EXPECT_EQ(pdfreadback::Info(pdf, QStringLiteral("Title")).toStdString(),
              "Ворселин — 17.08.1969");

    // Lines wider than the page wrap, so the text is compared as one flow of words.
    const QStringList viewLines = NonEmptySimplified(ViewLines(doc()));
    const QStringList pdfLines = pdfreadback::Lines(pdf);
    EXPECT_EQ(pdfLines.join(QLatin1Char(' ')).toStdString(),
              viewLines.join(QLatin1Char(' ')).toStdString());
    EXPECT_GE(pdfLines.size(), viewLines.size());

    const vorselin::PaperSize twips = vorselin::platform::LocalePaper();
    const QSizeF paper(twips.WidthTwips / 20.0, twips.HeightTwips / 20.0);
    const std::vector<pdfreadback::Page> pages = pdfreadback::Pages(pdf);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pdfreadback::Info(pdf, QStringLiteral("Pages")).toInt(),
              static_cast<int>(pages.size()));
    constexpr qreal Margin = 15.0 / 25.4 * 72;
    qreal left = 1e9;
    for (const pdfreadback::Page& page : pages) {
        EXPECT_NEAR(page.Size.width(), paper.width(), 1.0);
        EXPECT_NEAR(page.Size.height(), paper.height(), 1.0);
        for (const pdfreadback::Word& w : page.Words) {
            left = std::min(left, w.Box.left());
            EXPECT_GE(w.Box.top(), Margin - 0.5) << w.Text.toStdString();
            EXPECT_LE(w.Box.right(), page.Size.width() - Margin + 0.5) << w.Text.toStdString();
            EXPECT_LE(w.Box.bottom(), page.Size.height() - Margin + 0.5) << w.Text.toStdString();
        }
    }
    EXPECT_NEAR(left, Margin + 10.0, 0.5);

    // The title is centred between the indent and the right margin.
    const std::vector<pdfreadback::Word>& first = pages.front().Words;
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[1].Text, QStringLiteral("ТАРАМОНДА"));
    const qreal middle = (Margin + 10.0 + paper.width() - Margin) / 2;
    EXPECT_NEAR((first[0].Box.left() + first[2].Box.right()) / 2, middle, 6.0);

    const QString face = QFontInfo(QFont(QStringLiteral("Courier New"))).family().remove(' ');
    const std::vector<pdfreadback::Font> fonts = pdfreadback::Fonts(pdf);
    ASSERT_EQ(fonts.size(), 2u);
    for (const pdfreadback::Font& f : fonts) {
        EXPECT_TRUE(f.Embedded) << f.Name.toStdString();
        EXPECT_TRUE(f.Name.contains(face)) << f.Name.toStdString();
    }
    EXPECT_TRUE(fonts[0].Name.contains(QStringLiteral("Bold")) ||
                fonts[1].Name.contains(QStringLiteral("Bold")));

    // Colours: the title's pixels dark blue, the stars' green.
    const QImage image = QImage::fromData(
        pdfreadback::Run("pdftoppm", {"-png", "-r", "144", "-f", "1", "-l", "1", pdf}), "PNG");
    ASSERT_FALSE(image.isNull());
    const qreal scale = image.width() / pages.front().Size.width();
    const auto darkest = [&](const QRectF& box) {
        QColor darkest = Qt::white;
        const QRect px = QRectF(box.topLeft() * scale, box.bottomRight() * scale).toRect();
        for (int y = px.top(); y <= px.bottom(); ++y) {
            for (int x = px.left(); x <= px.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.lightness() < darkest.lightness()) {
                    darkest = c;
                }
            }
        }
        return darkest;
    };
    const QColor title = darkest(first[1].Box);
    EXPECT_LT(std::max(title.red(), title.green()), 40) << title.name().toStdString();
    EXPECT_GT(title.blue(), 120) << title.name().toStdString();
    int bars = 0;
    for (const pdfreadback::Word& w : first) {
        if (w.Text.startsWith(QStringLiteral("**"))) {
            const QColor star = darkest(w.Box);
            EXPECT_LT(std::max(star.red(), star.blue()), 40) << star.name().toStdString();
            EXPECT_GT(star.green(), 100) << star.name().toStdString();
            ++bars;
        }
    }
    EXPECT_GT(bars, 5);
}

TEST_F(DocumentCommands, PdfTakesTheFontChosenInTheWindow) {
    const QString missing = pdfreadback::MissingTools();
    if (!missing.isEmpty()) {
        GTEST_SKIP() << missing.toStdString();
    }
    ChooseFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    form.ChooseFont();
    const QString pdf = Path("report.pdf");
    ASSERT_TRUE(form.SaveReport(pdf, vorselin::FileFormat::Pdf));
    const std::vector<pdfreadback::Font> fonts = pdfreadback::Fonts(pdf);
    ASSERT_FALSE(fonts.empty());
    for (const pdfreadback::Font& f : fonts) {
        EXPECT_TRUE(f.Name.contains(QStringLiteral("DejaVuSerif"))) << f.Name.toStdString();
        EXPECT_TRUE(f.Embedded);
    }
    // A proportional face: the reader guesses blanks from the gaps, so only the rest is compared.
    const auto withoutBlanks = [](QString s) { return s.remove(QRegularExpression("\\s")); };
    EXPECT_EQ(withoutBlanks(pdfreadback::Lines(pdf).join("")).toStdString(),
              withoutBlanks(ViewLines(doc()).join("")).toStdString());
}

} // namespace
