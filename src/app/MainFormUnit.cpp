// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/MainFormUnit.h"

#include "app/AboutUnit.h"
#include "app/AccessibleMenu.h"
#include "app/DocumentExport.h"
#include "app/FileIcons.h"
#include "app/RequestUnit.h"
#include "app/ScreenFit.h"
#include "app/SquareUnit.h"
#include "platform/FileSave.h"
#include "platform/LocaleDate.h"
#include "platform/LocalePaper.h"
#include "platform/ReportDocument.h"
#include "platform/ReportFormats.h"
#include "platform/Utf8Text.h"
#include "report/DayPlansSection.h"
#include "report/Report.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

namespace {

QColor CaretColour(const QTextCharFormat& format) {
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : QColor();
}

} // namespace

TForm1::Clock TForm1::SystemClock() {
    return {vorselin::platform::LocalToday, vorselin::platform::ShortDateFormatter()};
}

TForm1::TForm1(TOKBottomDlg& birthDialog, Clock clock, QWidget* parent)
    : QMainWindow(parent), FBirthDialog(birthDialog), FClock(std::move(clock)) {
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Ворселин!.."));
    setAccessibleDescription(QStringLiteral("Расчёт по дате рождения: меню команд и отчёт"));
    // 949 x 671 outside where the screen has room; the frame belongs to the window manager.
    PlaceOnScreen(*this, QSize(941, 644));
    SetUpMenu();
    SetUpView();
}

void TForm1::SetUpMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    MainMenu1->setNativeMenuBar(false);
    MainMenu1->setAccessibleName(QStringLiteral("Главное меню"));
    MainMenu1->setAccessibleDescription(QStringLiteral("Команды программы"));
    N1 = MainMenu1->addAction(QStringLiteral(" Новый рассчет "));
    N4 = MainMenu1->addAction(QStringLiteral("  Печать  "));
    N2 = MainMenu1->addAction(QStringLiteral(" Выход "));
    N6 = MainMenu1->addAction(QStringLiteral("  |  "));
    N3 = MainMenu1->addAction(QStringLiteral("  Сохранить  "));
    N7 = MainMenu1->addAction(QStringLiteral("Шрифт"));
    N8 = MainMenu1->addAction(QStringLiteral("Квадрат"));
    N10 = MainMenu1->addAction(QStringLiteral("  |  "));
    N5 = MainMenu1->addAction(QStringLiteral("  О программе...  "));
    N1->setObjectName("N1");
    N2->setObjectName("N2");
    N3->setObjectName("N3");
    N4->setObjectName("N4");
    N5->setObjectName("N5");
    N6->setObjectName("N6");
    N7->setObjectName("N7");
    N8->setObjectName("N8");
    N10->setObjectName("N10");
    // The captions keep their blanks on screen; a screen reader gets the words and what they do.
    DescribeMenuItem(N1, QStringLiteral("Новый рассчет"),
                     QStringLiteral("Спросить дату рождения и написать новый отчёт"));
    DescribeMenuItem(N4, QStringLiteral("Печать"), QStringLiteral("Напечатать весь отчёт"));
    DescribeMenuItem(N2, QStringLiteral("Выход"), QStringLiteral("Закрыть программу"));
    DescribeMenuItem(N3, QStringLiteral("Сохранить"),
                     QStringLiteral("Сохранить отчёт в файл: обычный текст, RTF или PDF"));
    DescribeMenuItem(
        N7, QStringLiteral("Шрифт"),
        QStringLiteral("Другой шрифт и размер для выделенного текста или всего отчёта"));
    DescribeMenuItem(N8, QStringLiteral("Квадрат"),
                     QStringLiteral("Окно с расчётом чисел и квадратом цифр даты отчёта"));
    DescribeMenuItem(N5, QStringLiteral("О программе..."),
                     QStringLiteral("Сведения о программе и письмо автору"));
    MarkMenuSeparator(N6);
    MarkMenuSeparator(N10);
    // The default item of the menu is drawn bold.
    QFont defaultItem = N2->font();
    defaultItem.setBold(true);
    N2->setFont(defaultItem);
    N4->setEnabled(false);
    N6->setEnabled(false);
    N3->setEnabled(false);
    N7->setEnabled(false);
    N8->setEnabled(false);
    N10->setEnabled(false);
    // Standard shortcuts; a disabled item takes none.
    N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    N3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    N4->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    for (QAction* a : {N1, N2, N3, N4, N5, N7, N8}) {
        a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
    connect(N7, &QAction::triggered, this, &TForm1::N7Click);
    connect(N8, &QAction::triggered, this, &TForm1::N8Click);
}

void TForm1::SetUpView() {
    auto* central = new QWidget(this);
    auto* centralLayout = new QHBoxLayout(central);
    centralLayout->setContentsMargins(5, 5, 5, 5);
    setCentralWidget(central);

    Panel1 = new QFrame(central);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setAccessibleName(QStringLiteral("Панель отчёта"));
    Panel1->setAccessibleDescription(QStringLiteral("Пуста, пока отчёт не написан"));
    centralLayout->addWidget(Panel1);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(3 + 1, 3 + 1, 3 + 1, 3 + 1);

    OutMemo = new QTextEdit(Panel1);
    OutMemo->setObjectName("OutMemo");
    OutMemo->setAccessibleName(QStringLiteral("Отчёт"));
    OutMemo->setAccessibleDescription(
        QStringLiteral("Отчёт по дате рождения, только для чтения; текст можно выделить"));
    OutMemo->setReadOnly(true);
    OutMemo->setUndoRedoEnabled(false);
    OutMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    OutMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    OutMemo->setLineWrapMode(QTextEdit::WidgetWidth);
    OutMemo->setFrameStyle(QFrame::Box | QFrame::Plain);
    OutMemo->setLineWidth(1);
    OutMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const QFont memoFont = vorselin::platform::ReportFont();
    OutMemo->setFont(memoFont);
    OutMemo->setPalette(vorselin::platform::ReportPaper(OutMemo->palette()));
    OutMemo->document()->setDefaultFont(memoFont);
    panelLayout->addWidget(OutMemo);
}

TForm1::~TForm1() {
    // The dialog's file list asks FFileIcons until the dialog is gone.
    delete SaveDlg;
}

bool TForm1::IsEmpty() const {
    return OutMemo->document()->isEmpty();
}

bool TForm1::event(QEvent* event) {
    // Only the window's first activation counts: coming back from a modal window does not.
    if (event->type() == QEvent::WindowActivate && !FActivated) {
        FActivated = true;
        QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Ask for the focus at start, so the window is activated even without a window manager.
    if (!FActivated) {
        activateWindow();
        // The real frame is known once the window manager has framed the window.
        QTimer::singleShot(0, this, [this] { KeepOnScreen(*this); });
    }
}

void TForm1::FormActivate() {
    if (IsEmpty()) {
        N1Click();
    }
}

void TForm1::N2Click() {
    QApplication::quit();
}

void TForm1::BeginReport() {
    OutMemo->hide();
    OutMemo->clear();
    FCaretFormat = QTextCharFormat();
    QTextCursor caret(OutMemo->document());
    QTextBlockFormat block;
    block.setLeftMargin(vorselin::platform::ReportIndent());
    block.setAlignment(Qt::AlignLeft);
    caret.setBlockFormat(block);
    // One edit for the whole report: the document is laid out once, when it is complete.
    FReportEdit = QTextCursor(OutMemo->document());
    FReportEdit.beginEditBlock();
}

void TForm1::N1Click() {
    // The dialog's showing processes pending events, among them possibly the queued first
    // activation: never ask twice at once.
    if (FBirthDialog.isVisible()) {
        return;
    }
    uint16_t day = 0;
    uint16_t month = 0;
    uint16_t year = 0;
    if (AskBirthDate(FBirthDialog, day, month, year)) {
        WriteBirthReport({day, month, year});
    }
}

void TForm1::WriteBirthReport(vorselin::BirthDate birth) {
    BeginReport();
    // Read once, so the day plan of the character section and the first plan line agree; what
    // depends on today alone is kept for the next report of the same day.
    const vorselin::CalendarDate today = FClock.Today();
    if (!FPlanDays || FPlanDays->Today() != today) {
        FPlanDays = std::make_unique<vorselin::PlanDays>(today, FClock.FormatDate);
    }
    vorselin::WriteReport(*this, birth, *FPlanDays);
    EndReport();
    FReportDate = birth;
    if (SquareForm) {
        SquareForm->ShowBirthDate(birth);
    }
}

void TForm1::EndReport() {
    FReportEdit.endEditBlock();
    FReportEdit = QTextCursor();
    N3->setEnabled(true);
    N4->setEnabled(true);
    N7->setEnabled(true);
    N8->setEnabled(true);
    // The caret and the view start at the top of the report.
    QTextCursor top(OutMemo->document());
    OutMemo->setTextCursor(top);
    OutMemo->show();
    OutMemo->verticalScrollBar()->setValue(0);
}

// --- Writer over OutMemo. The caret is the end of the text: the empty last block. ---

void TForm1::AddLine(std::string_view text) {
    QTextCursor caret(OutMemo->document());
    caret.movePosition(QTextCursor::End);
    caret.insertText(vorselin::platform::FromUtf8(text), FCaretFormat);
    caret.insertBlock(caret.blockFormat(), FCaretFormat);
}

void TForm1::SetCaretColour(const QColor& colour) {
    if (colour.isValid()) {
        FCaretFormat.setForeground(colour);
    } else {
        FCaretFormat.clearForeground();
    }
}

void TForm1::SetCaretBold(bool bold) {
    FCaretFormat.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    if (!bold) {
        FCaretFormat.clearProperty(QTextFormat::FontWeight);
    }
}

void TForm1::SetCaretAlignment(Qt::Alignment alignment) {
    QTextCursor caret(OutMemo->document());
    caret.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setAlignment(alignment);
    caret.mergeBlockFormat(block);
}

void TForm1::AddHeading(std::string_view text) {
    SetCaretAlignment(Qt::AlignHCenter);
    SetCaretColour(vorselin::platform::HeadingColour());
    SetCaretBold(true);
    AddLine(text);
    SetCaretColour(QColor());
    SetCaretBold(false);
    SetCaretAlignment(Qt::AlignLeft);
}

void TForm1::ColorTail(int32_t count, const QColor& colour, bool bold) {
    if (count < 1) {
        return;
    }
    const QTextCharFormat remembered = FCaretFormat;
    QTextCursor range(OutMemo->document());
    range.movePosition(QTextCursor::End);
    const int s = range.position();
    range.setPosition(s - count);
    range.setPosition(s, QTextCursor::KeepAnchor);
    QTextCharFormat apply;
    // Only what differs from the caret is applied, whatever the range itself carries.
    if (colour != CaretColour(remembered)) {
        if (colour.isValid()) {
            apply.setForeground(colour);
        } else {
            apply.clearForeground();
        }
    }
    if (bold != (remembered.fontWeight() >= QFont::Bold)) {
        apply.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    }
    range.mergeCharFormat(apply);
    FCaretFormat = remembered;
}

void TForm1::AddBar(std::string_view label, int32_t n) {
    const std::string stars = vorselin::RepeatChar('*', n);
    QString line = vorselin::platform::FromUtf8(label);
    line += QString::fromLatin1(stars.data(), static_cast<qsizetype>(stars.size()));
    QTextCursor caret(OutMemo->document());
    caret.movePosition(QTextCursor::End);
    caret.insertText(line, FCaretFormat);
    caret.insertBlock(caret.blockFormat(), FCaretFormat);
    // The stars and the line break, which is a single character in this view.
    ColorTail(n + 1, vorselin::platform::BarColour(), false);
}

void TForm1::InsertTopLine() {
    QTextCursor top(OutMemo->document());
    const QTextBlockFormat firstBlock = top.blockFormat();
    const QTextCharFormat firstChars = top.blockCharFormat();
    top.insertBlock(firstBlock, firstChars);
    // The new empty first line is a plain one, indented like every other.
    top.movePosition(QTextCursor::Start);
    QTextBlockFormat plain = firstBlock;
    plain.setAlignment(Qt::AlignLeft);
    top.setBlockFormat(plain);
    top.setBlockCharFormat(QTextCharFormat());
}

// --- Document commands ---

namespace {

const QString PlainTextFilter = QStringLiteral("Обычный текст (*.txt)");
const QString RtfFilter = QStringLiteral("Файл RTF (*.rtf)");
const QString PdfFilter = QStringLiteral("Документ PDF (*.pdf)");
const QString AllFilesFilter = QStringLiteral("Все файлы (*)");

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

bool TForm1::ConfirmCreate(const QString& path) {
    const QString text = QStringLiteral("Файл «%1» не существует.\nСоздать его?")
                             .arg(QDir::toNativeSeparators(path));
    return ShowMessage(this, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::Yes) == QMessageBox::Yes;
}

void TForm1::N3Click() {
    if (!SaveDlg) {
        SaveDlg = new QFileDialog(this);
        SaveDlg->setObjectName("SaveDlg");
        // Qt's own dialog everywhere: the same filters, questions and behaviour on every desktop.
        SaveDlg->setOption(QFileDialog::DontUseNativeDialog);
        // Before the dialog's file list sees any folder: Qt may already have set it to the folder
        // that another program left in Qt's settings.
        FFileIcons = std::make_unique<NameOnlyIconProvider>();
        SaveDlg->setIconProvider(FFileIcons.get());
        SaveDlg->setDirectory(FirstSaveFolder());
        SaveDlg->setAcceptMode(QFileDialog::AcceptSave);
        SaveDlg->setFileMode(QFileDialog::AnyFile);
        SaveDlg->setNameFilters({PlainTextFilter, RtfFilter, PdfFilter, AllFilesFilter});
        SaveDlg->setDefaultSuffix(QStringLiteral("txt"));
        ShowEveryColumn(*SaveDlg);
        // A PDF typed without an extension is named .pdf, not .txt.
        connect(SaveDlg, &QFileDialog::filterSelected, SaveDlg, [this](const QString& filter) {
            SaveDlg->setDefaultSuffix(filter == PdfFilter ? QStringLiteral("pdf")
                                                          : QStringLiteral("txt"));
        });
    }
    // Declining to create a new file goes back to the dialog, as declining to overwrite does.
    while (ExecDialog(*SaveDlg) == QDialog::Accepted) {
        const QStringList files = SaveDlg->selectedFiles();
        if (files.isEmpty()) {
            return;
        }
        const QString path = files.constFirst();
        if (!QFileInfo::exists(path) && !ConfirmCreate(path)) {
            continue;
        }
        // The kind follows the filter entry, never the name's extension.
        const QString filter = SaveDlg->selectedNameFilter();
        const SaveFormat format = filter == RtfFilter   ? SaveFormat::Rtf
                                  : filter == PdfFilter ? SaveFormat::Pdf
                                                        : SaveFormat::PlainText;
        // Offered again next time, with the entry.
        SaveDlg->selectFile(path);
        SaveReport(path, format);
        return;
    }
}

bool TForm1::SaveReport(const QString& path, SaveFormat format) {
    const QTextDocument& doc = *OutMemo->document();
    std::string bytes;
    switch (format) {
    case SaveFormat::PlainText:
        bytes = PlainTextFromView(doc);
        break;
    case SaveFormat::Rtf:
        bytes = RtfFromView(doc);
        break;
    case SaveFormat::Pdf:
        bytes = vorselin::platform::ReportPdf(doc, vorselin::platform::LocalePaper()).toStdString();
        break;
    }
    QString error;
    if (vorselin::platform::SaveBytes(path, bytes, error)) {
        return true;
    }
    ShowMessage(this, QMessageBox::Critical,
                QStringLiteral("Не удаётся сохранить файл «%1».\n%2")
                    .arg(QDir::toNativeSeparators(path), error));
    return false;
}

void TForm1::N4Click() {
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    QPrintDialog PrintDlg(FPrinter.get(), this);
    PrintDlg.setObjectName("PrintDlg");
    if (ExecDialog(PrintDlg) != QDialog::Accepted) {
        return;
    }
    PrintReport(*FPrinter);
}

void TForm1::PrintReport(QPrinter& printer) {
    PrintDocument(*OutMemo->document(), printer);
}

QFont TForm1::SelectionFont() const {
    const QTextCursor view = OutMemo->textCursor();
    QTextCharFormat format = view.charFormat();
    if (view.hasSelection()) {
        QTextCursor first(OutMemo->document());
        first.setPosition(view.selectionStart() + 1);
        format = first.charFormat();
    }
    // What the text does not set itself it takes from the document.
    return format.font().resolve(OutMemo->document()->defaultFont());
}

void TForm1::ApplyFont(const QFont& font) {
    const QString family = font.family();
    const qreal size = font.pointSizeF();
    QTextCharFormat change;
    change.setFontFamilies(QStringList{family});
    if (size > 0) {
        change.setFontPointSize(size);
    }
    QTextCursor view = OutMemo->textCursor();
    if (view.hasSelection()) {
        view.mergeCharFormat(change);
        OutMemo->setTextCursor(view);
        return;
    }
    const int caret = view.position();
    QTextCursor all(OutMemo->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(change);
    // The next report's text names no font of its own: it takes the view's, now this one.
    QFont base = OutMemo->font();
    base.setFamilies(QStringList{family});
    if (size > 0) {
        base.setPointSizeF(size);
    }
    OutMemo->setFont(base);
    OutMemo->document()->setDefaultFont(base);
    view.setPosition(caret);
    OutMemo->setTextCursor(view);
}

void TForm1::N7Click() {
    // The dialog lists installed families only: it is shown the face that the font's name
    // (such as "Courier New") stands for here, and that face kept means the name is kept.
    const QFont preset = SelectionFont();
    QFont shown = preset;
    const QFontInfo face(preset);
    shown.setFamilies(QStringList{face.family()});
    // By its own style name ("Regular", "Book"): the dialog's guess from weight and slant alone
    // can land on an italic or condensed style of the family.
    shown.setStyleName(face.styleName());
    QFontDialog FontDlg(shown, this);
    FontDlg.setObjectName("FontDlg");
    if (ExecDialog(FontDlg) != QDialog::Accepted) {
        return;
    }
    QFont chosen = FontDlg.selectedFont();
    if (chosen.family() == shown.family()) {
        chosen.setFamilies(preset.families());
    }
    ApplyFont(chosen);
}

void TForm1::N8Click() {
    if (!FReportDate) {
        return;
    }
    if (!SquareForm) {
        SquareForm = new TSquareForm(this);
        SquareForm->ShowBirthDate(*FReportDate);
    }
    SquareForm->Present();
}

void TForm1::N5Click() {
    ShowAboutBox(this);
}
