// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/AccessibleMenu.h"
#include "app/BirthDateDialog.h"
#include "app/Buttons.h"
#include "app/DocumentExport.h"
#include "app/FileIcons.h"
#include "app/FindBar.h"
#include "app/MenuBarKeys.h"
#include "app/Notice.h"
#include "app/PrintCommand.h"
#include "app/SaveFileDialog.h"
#include "app/ScreenFit.h"
#include "app/SquareWindow.h"
#include "app/StockDialogs.h"
#include "platform/FileSave.h"
#include "platform/LocaleDate.h"
#include "platform/LocalePaper.h"
#include "platform/ReportDocument.h"
#include "platform/ReportFiles.h"
#include "platform/ReportFormats.h"
#include "platform/Utf8Text.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include <array>

namespace vorselin::app {

MainWindow::Clock MainWindow::SystemClock() {
    return {vorselin::platform::LocalToday, vorselin::platform::ShortDateFormatter()};
}

MainWindow::MainWindow(BirthDateDialog& birthDialog, Clock clock, QWidget* parent)
    : QMainWindow(parent), FBirthDialog(birthDialog), FClock(std::move(clock)) {
    setObjectName("mainWindow");
    setWindowTitle(QStringLiteral("Ворселин!.."));
    setAccessibleDescription(QStringLiteral("Расчёт по дате рождения: меню команд и отчёт"));
    // 949 x 671 outside where the screen has room; the frame belongs to the window manager.
    PlaceOnScreen(*this, QSize(941, 644));
    SetUpMenu();
    SetUpView();
}

// When a menu item can be chosen.
enum class Availability { Always, WithReport, Never };

// One item of the menu bar: what it shows and says, its key, its command and when it is there.
struct MenuEntry {
    MenuItem Item;
    const char* ObjectName;
    const char* Caption; // as shown, blanks and all
    const char* Spoken;  // the words a screen reader says, then what the item does
    const char* Purpose;
    QKeyCombination Keys;
    void (MainWindow::*Command)();
    // A command that opens a modal dialog runs once the trigger has returned: a screen reader's
    // or a script's "press" never waits for the dialog to close, and the menu bar has given the
    // focus back before the dialog opens.
    bool AfterTrigger;
    Availability Enabled;
};

namespace {

constexpr QKeyCombination NoKeys{};

// In the bar's order. Standard shortcuts where there are (Ctrl+D is the font dialog's in word
// processors, F1 help's).
const MenuEntry MenuEntries[] = {
    {MenuItem::NewReport, "newReportAction", " Новый рассчет ", "Новый рассчет",
     "Спросить дату рождения и написать новый отчёт", Qt::CTRL | Qt::Key_N, &MainWindow::NewReport,
     true, Availability::Always},
    {MenuItem::Print, "printAction", "  Печать  ", "Печать", "Напечатать весь отчёт",
     Qt::CTRL | Qt::Key_P, &MainWindow::Print, true, Availability::WithReport},
    {MenuItem::Quit, "quitAction", " Выход ", "Выход", "Закрыть программу", Qt::CTRL | Qt::Key_Q,
     &MainWindow::Quit, false, Availability::Always},
    {MenuItem::FirstBar, "firstBar", "  |  ", nullptr, nullptr, NoKeys, nullptr, false,
     Availability::Never},
    {MenuItem::Save, "saveAction", "  Сохранить  ", "Сохранить",
     "Сохранить отчёт в файл: обычный текст, текст UTF-8, RTF или PDF", Qt::CTRL | Qt::Key_S,
     &MainWindow::Save, true, Availability::WithReport},
    {MenuItem::Font, "fontAction", "Шрифт", "Шрифт",
     "Другой шрифт и размер для выделенного текста или всего отчёта", Qt::CTRL | Qt::Key_D,
     &MainWindow::ChooseFont, true, Availability::WithReport},
    {MenuItem::Square, "squareAction", "Квадрат", "Квадрат",
     "Окно с расчётом чисел и квадратом цифр даты отчёта", Qt::CTRL | Qt::Key_K,
     &MainWindow::ShowSquare, false, Availability::WithReport},
    {MenuItem::SecondBar, "secondBar", "  |  ", nullptr, nullptr, NoKeys, nullptr, false,
     Availability::Never},
    {MenuItem::About, "aboutAction", "  О программе...  ", "О программе...",
     "Сведения о программе и письмо автору", Qt::Key_F1, &MainWindow::ShowAbout, true,
     Availability::Always},
};

} // namespace

void MainWindow::SetUpMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("menuBar");
    bar->setNativeMenuBar(false);
    MakeKeyboardMenuBar(*bar);
    bar->setAccessibleName(QStringLiteral("Главное меню"));
    bar->setAccessibleDescription(QStringLiteral("Команды программы"));
    for (const MenuEntry& entry : MenuEntries) {
        FMenu[static_cast<size_t>(entry.Item)] = AddMenuItem(entry);
    }
    // The default item of the menu is drawn bold.
    QFont defaultItem = Action(MenuItem::Quit)->font();
    defaultItem.setBold(true);
    Action(MenuItem::Quit)->setFont(defaultItem);
}

QAction* MainWindow::AddMenuItem(const MenuEntry& entry) {
    QAction* action = menuBar()->addAction(QString::fromUtf8(entry.Caption));
    action->setObjectName(entry.ObjectName);
    action->setEnabled(entry.Enabled == Availability::Always);
    if (!entry.Command) {
        MarkMenuSeparator(action);
        return action;
    }
    // The captions keep their blanks on screen; a screen reader gets the words and what they do.
    DescribeMenuItem(action, QString::fromUtf8(entry.Spoken), QString::fromUtf8(entry.Purpose));
    // In every window of the program (the square's too); a modal dialog still holds them off,
    // and a disabled item takes none.
    action->setShortcut(QKeySequence(entry.Keys));
    action->setShortcutContext(Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, this, entry.Command,
            entry.AfterTrigger ? Qt::QueuedConnection : Qt::AutoConnection);
    return action;
}

void MainWindow::EnableReportCommands() {
    for (const MenuEntry& entry : MenuEntries) {
        if (entry.Enabled == Availability::WithReport) {
            Action(entry.Item)->setEnabled(true);
        }
    }
    for (QAction* key : FViewKeys) {
        key->setEnabled(true);
    }
}

void MainWindow::SetUpView() {
    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(5, 5, 5, 5);
    centralLayout->setSpacing(0);
    setCentralWidget(central);

    FReportPanel = new QFrame(central);
    FReportPanel->setObjectName("reportPanel");
    FReportPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FReportPanel->setLineWidth(1);
    FReportPanel->setAccessibleName(QStringLiteral("Панель отчёта"));
    FReportPanel->setAccessibleDescription(QStringLiteral("Пуста, пока отчёт не написан"));
    centralLayout->addWidget(FReportPanel);
    auto* panelLayout = new QHBoxLayout(FReportPanel);
    panelLayout->setContentsMargins(3 + 1, 3 + 1, 3 + 1, 3 + 1);

    FReportView = new QTextEdit(FReportPanel);
    FReportView->setObjectName("reportView");
    FReportView->setAccessibleName(QStringLiteral("Отчёт"));
    FReportView->setAccessibleDescription(
        QStringLiteral("Отчёт по дате рождения, только для чтения; текст можно выделить"));
    FReportView->setReadOnly(true);
    FReportView->setUndoRedoEnabled(false);
    FReportView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FReportView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FReportView->setLineWrapMode(QTextEdit::WidgetWidth);
    FReportView->setFrameStyle(QFrame::Box | QFrame::Plain);
    FReportView->setLineWidth(1);
    FReportView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const QFont memoFont = vorselin::platform::ReportFont();
    FReportView->setFont(memoFont);
    FReportView->setPalette(vorselin::platform::ReportPaper(FReportView->palette()));
    FReportView->document()->setDefaultFont(memoFont);
    panelLayout->addWidget(FReportView);
    FReportView->installEventFilter(this);
    FReportView->viewport()->installEventFilter(this);
    FBaseFont = memoFont;
    // Screen readers speak no caret move of Ctrl+Down or Ctrl+Up: the heading reached is told
    // as a notification, which takes no room on screen.
    FHeadingNotice = new Notice(FReportPanel);
    FHeadingNotice->setObjectName("headingNotice");
    FHeadingNotice->setGeometry(0, 0, 0, 0);
    FHeadingNotice->hide();

    // The zoom's level, told as it changes, in the report's corner for a moment.
    FZoomNotice = new Notice(FReportPanel);
    FZoomNotice->setObjectName("zoomNotice");
    FZoomNotice->setFrameStyle(QFrame::Box | QFrame::Plain);
    FZoomNotice->setAutoFillBackground(true);
    FZoomNotice->setMargin(4);
    FZoomNotice->hide();
    FZoomNoticeTimer = new QTimer(this);
    FZoomNoticeTimer->setSingleShot(true);
    FZoomNoticeTimer->setInterval(1500);
    connect(FZoomNoticeTimer, &QTimer::timeout, FZoomNotice, &QWidget::hide);

    FFindBar = new FindBar(*FReportView, central);
    centralLayout->addWidget(FFindBar);
    SetUpViewKeys();
}

namespace {

// The zoom's steps in per cent, as document viewers have them.
constexpr std::array<int, 12> ZoomSteps{50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
constexpr int FullSize = 4;

// The report's document with the font that the files and the printer get, for as long as it
// lives: a zoomed view's document has a larger or smaller one.
class AtFullSize {
  public:
    AtFullSize(QTextEdit& view, const QFont& base) : FView(view) {
        if (view.document()->defaultFont() != base) {
            FZoomed = true;
            view.document()->setDefaultFont(base);
        }
    }
    ~AtFullSize() {
        if (FZoomed) {
            FView.document()->setDefaultFont(FView.font());
        }
    }
    AtFullSize(const AtFullSize&) = delete;
    AtFullSize& operator=(const AtFullSize&) = delete;

  private:
    QTextEdit& FView;
    bool FZoomed = false;
};

} // namespace

void MainWindow::SetUpViewKeys() {
    FZoomStep = FullSize;
    struct Key {
        const char* Name;
        QList<QKeySequence> Keys;
        void (MainWindow::*Command)();
    };
    const Key keys[] = {
        {"findAction", {QKeySequence(Qt::CTRL | Qt::Key_F)}, &MainWindow::Find},
        {"findNextAction", {QKeySequence(Qt::Key_F3)}, &MainWindow::FindNext},
        {"findPreviousAction", {QKeySequence(Qt::SHIFT | Qt::Key_F3)}, &MainWindow::FindPrevious},
        // Ctrl+= is where plus is without Shift.
        {"zoomInAction",
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         &MainWindow::ZoomIn},
        {"zoomOutAction", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &MainWindow::ZoomOut},
        {"zoomResetAction", {QKeySequence(Qt::CTRL | Qt::Key_0)}, &MainWindow::ZoomReset},
    };
    for (const Key& key : keys) {
        auto* action = new QAction(this);
        action->setObjectName(key.Name);
        action->setShortcuts(key.Keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, key.Command);
        addAction(action);
        FViewKeys.push_back(action);
    }
}

int MainWindow::Zoom() const {
    return ZoomSteps[static_cast<size_t>(FZoomStep)];
}

void MainWindow::SetZoom(int step) {
    FZoomStep = std::clamp(step, 0, static_cast<int>(ZoomSteps.size()) - 1);
    QFont shown = FBaseFont;
    if (FBaseFont.pointSizeF() > 0) {
        shown.setPointSizeF(FBaseFont.pointSizeF() * Zoom() / 100.0);
    } else {
        shown.setPixelSize(std::max(1, FBaseFont.pixelSize() * Zoom() / 100));
    }
    // The view keeps its place in the text.
    const QTextCursor caret = FReportView->textCursor();
    FReportView->setFont(shown);
    FReportView->document()->setDefaultFont(shown);
    FReportView->setTextCursor(caret);
    FReportView->ensureCursorVisible();
}

void MainWindow::TellZoom() {
    FZoomNotice->Tell(QStringLiteral("Масштаб %1 %").arg(Zoom()));
    FZoomNotice->adjustSize();
    // Inside the view's top right corner, clear of its scroll bar.
    const QRect view = FReportView->geometry();
    const int bar = FReportView->verticalScrollBar()->isVisible()
                        ? FReportView->verticalScrollBar()->width()
                        : 0;
    FZoomNotice->move(view.right() - bar - 8 - FZoomNotice->width(), view.top() + 8);
    FZoomNotice->raise();
    FZoomNoticeTimer->start();
}

void MainWindow::ZoomIn() {
    SetZoom(FZoomStep + 1);
    TellZoom();
}

void MainWindow::ZoomOut() {
    SetZoom(FZoomStep - 1);
    TellZoom();
}

void MainWindow::ZoomReset() {
    SetZoom(FullSize);
    TellZoom();
}

void MainWindow::Find() {
    FFindBar->Open();
}

void MainWindow::FindNext() {
    FFindBar->FindNext(false);
}

void MainWindow::FindPrevious() {
    FFindBar->FindNext(true);
}

MainWindow::~MainWindow() {
    // The dialog's file list asks FFileIcons until the dialog is gone.
    delete FSaveDialog;
}

QString MainWindow::ReportFileName() const {
    return FReportDate
               ? vorselin::platform::FromUtf8("Ворселин " + vorselin::DateRecord(*FReportDate))
               : QString();
}

bool MainWindow::IsEmpty() const {
    return FReportView->document()->isEmpty();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!FShown) {
        FShown = true;
        // The real frame is known once the window manager has framed the window.
        QTimer::singleShot(0, this, [this] { KeepOnScreen(*this); });
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl and the wheel zoom by the steps of the keys, the files untouched.
    if (watched == FReportView->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (const int delta = wheel->angleDelta().y(); delta != 0) {
                SetZoom(FZoomStep + (delta > 0 ? 1 : -1));
                TellZoom();
            }
            return true;
        }
    }
    if (watched == FReportView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool down = key->key() == Qt::Key_Down;
        if ((down || key->key() == Qt::Key_Up) && key->modifiers() == Qt::ControlModifier) {
            QTextBlock b = FReportView->textCursor().block();
            b = down ? b.next() : b.previous();
            while (b.isValid() && b.blockFormat().headingLevel() == 0) {
                b = down ? b.next() : b.previous();
            }
            if (b.isValid()) {
                FReportView->setTextCursor(QTextCursor(b));
                FReportView->ensureCursorVisible();
                // The words of the heading, without the title's rules of hyphens.
                QString words = b.text();
                words.remove(QRegularExpression(QStringLiteral("^[\\s-]+|[\\s-]+$")));
                FHeadingNotice->Tell(words);
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Quit() {
    QApplication::quit();
}

void MainWindow::NewReport() {
    // The dialog's showing processes pending events, among them possibly a shortcut's queued
    // command: never ask twice at once.
    if (FBirthDialog.isVisible()) {
        return;
    }
    if (const std::optional<vorselin::BirthDate> birth = AskBirthDate(FBirthDialog)) {
        WriteBirthReport(*birth);
    }
}

void MainWindow::WriteBirthReport(vorselin::BirthDate birth) {
    // Read once, so the day plan of the character section and the first plan line agree; what
    // depends on today alone is kept for the next report of the same day.
    const vorselin::CalendarDate today = FClock.Today();
    if (!FPlanDays || FPlanDays->Today() != today) {
        FPlanDays = std::make_unique<vorselin::PlanDays>(today, FClock.FormatDate);
    }
    vorselin::PlainReportWriter lines;
    vorselin::WriteReport(lines, birth, *FPlanDays);
    // Hidden while it changes, shown complete. The document keeps its default font, so a font
    // chosen for the whole report holds for the next one too.
    FReportView->hide();
    FReportView->clear();
    vorselin::platform::FillReportDocument(*FReportView->document(), lines);
    EnableReportCommands();
    // The caret and the view start at the top of the report.
    FReportView->setTextCursor(QTextCursor(FReportView->document()));
    FReportView->show();
    FReportView->verticalScrollBar()->setValue(0);
    FReportDate = birth;
    FReportPanel->setAccessibleDescription(
        vorselin::platform::FromUtf8("Отчёт по дате рождения " + vorselin::DateRecord(birth)));
    // The PDF's title and the print job's name.
    FReportView->document()->setMetaInformation(QTextDocument::DocumentTitle,
                                                vorselin::platform::ReportTitle(birth));
    if (FSquareWindow) {
        FSquareWindow->ShowBirthDate(birth);
    }
}

// --- Document commands ---

namespace {

const QString AllFilesFilter = QStringLiteral("Все файлы (*)");

// The formats of the save dialog, in the table's order.
template <class Each> void ForEachSaveFormat(Each&& each) {
    for (const vorselin::FileFormatInfo& info : vorselin::FileFormats) {
        if ((info.OfferedIn & vorselin::InSaveDialog) != 0) {
            each(info, vorselin::platform::FromUtf8(info.Filter));
        }
    }
}

// The format of a filter entry; any other entry (all files) saves the first format, text.
const vorselin::FileFormatInfo& SaveFormatOf(const QString& filter) {
    const vorselin::FileFormatInfo* chosen = nullptr;
    ForEachSaveFormat([&](const vorselin::FileFormatInfo& info, const QString& entry) {
        if (chosen == nullptr && entry == filter) {
            chosen = &info;
        }
    });
    return chosen != nullptr ? *chosen : vorselin::FileFormats.front();
}

} // namespace

void MainWindow::Save() {
    if (!FSaveDialog) {
        QList<QPair<QString, QString>> types;
        ForEachSaveFormat([&](const vorselin::FileFormatInfo& info, const QString& entry) {
            types.append({entry, vorselin::platform::FromUtf8(info.Suffix)});
        });
        types.append({AllFilesFilter, QString()});
        FFileIcons = std::make_unique<NameOnlyIconProvider>();
        FSaveDialog = NewSaveDialog(this, types, FFileIcons.get());
        FSaveDialog->setObjectName("saveDialog");
    }
    // The report's own name with the type's suffix, as the web page does; the name last chosen
    // while this report is shown.
    FSaveDialog->Suggest(ReportFileName());
    // Only replacing an existing file asks (the dialog's own question); a new name is saved.
    if (ExecDialog(*FSaveDialog) == QDialog::Accepted) {
        const QStringList files = FSaveDialog->selectedFiles();
        if (files.isEmpty()) {
            return;
        }
        const QString& path = files.constFirst();
        const vorselin::FileFormat format = SaveFormatOf(FSaveDialog->SavedFilter(path)).Format;
        // Offered again next time, with the entry, while the report is the same.
        FSaveDialog->Chosen(path);
        SaveReport(path, format);
    }
}

bool MainWindow::SaveReport(const QString& path, vorselin::FileFormat format) {
    const AtFullSize fullSize(*FReportView, FBaseFont);
    const std::string bytes = vorselin::platform::DocumentFile(*FReportView->document(), format,
                                                               vorselin::platform::LocalePaper());
    return SaveOrSayWhyNot(this, path, bytes);
}

void MainWindow::Print() {
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        SetReportMargins(*FPrinter);
    }
    // Printed to a file, the report's own name with the whole date.
    if (AskToPrint(
            this, *FPrinter, ReportFileName(), [this](QPrinter& printer) { PrintReport(printer); },
            "PrintDlg")) {
        PrintReport(*FPrinter);
    }
}

void MainWindow::PrintReport(QPrinter& printer) {
    const AtFullSize fullSize(*FReportView, FBaseFont);
    PrintDocument(*FReportView->document(), printer);
}

QFont MainWindow::SelectionFont() const {
    const QTextCursor view = FReportView->textCursor();
    QTextCharFormat format = view.charFormat();
    if (view.hasSelection()) {
        QTextCursor first(FReportView->document());
        first.setPosition(view.selectionStart() + 1);
        format = first.charFormat();
    }
    // What the text does not set itself it takes from the document.
    return format.font().resolve(FBaseFont);
}

void MainWindow::ApplyFont(const QFont& font) {
    const QString family = font.family();
    const qreal size = font.pointSizeF();
    QTextCursor view = FReportView->textCursor();
    if (view.hasSelection()) {
        QTextCharFormat change;
        change.setFontFamilies(QStringList{family});
        if (size > 0) {
            change.setFontPointSize(size);
        }
        view.mergeCharFormat(change);
        FReportView->setTextCursor(view);
        return;
    }
    // The whole report: the family on every character, the size left to the view's font (so
    // that the zoom scales it), and a size a selection was given earlier dropped.
    const int caret = view.position();
    const auto refaced = [&family](QTextCharFormat format) {
        format.setFontFamilies(QStringList{family});
        format.clearProperty(QTextFormat::FontPointSize);
        format.clearProperty(QTextFormat::FontPixelSize);
        return format;
    };
    QTextCursor run(FReportView->document());
    for (QTextBlock b = FReportView->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            run.setPosition(fragment.position());
            run.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            run.setCharFormat(refaced(fragment.charFormat()));
        }
        // The block's own format, which its line break and an empty line carry.
        run.setPosition(b.position());
        run.setBlockCharFormat(refaced(b.charFormat()));
    }
    // The next report's text names no font of its own: it takes the view's, now this one.
    FBaseFont.setFamilies(QStringList{family});
    if (size > 0) {
        FBaseFont.setPointSizeF(size);
    }
    SetZoom(FZoomStep);
    view.setPosition(caret);
    FReportView->setTextCursor(view);
}

void MainWindow::ChooseFont() {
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
    // Qt's own, as the save dialog: GNOME's (through Qt's GTK theme) opens at the screen's
    // corner without a window manager, and keeps its lists from a screen reader's names.
    FontDlg.setOption(QFontDialog::DontUseNativeDialog);
    LabelFontDialog(FontDlg);
    if (ExecDialog(FontDlg) != QDialog::Accepted) {
        return;
    }
    QFont chosen = FontDlg.selectedFont();
    if (chosen.family() == shown.family()) {
        chosen.setFamilies(preset.families());
    }
    ApplyFont(chosen);
}

void MainWindow::ShowSquare() {
    if (!FReportDate) {
        return;
    }
    if (!FSquareWindow) {
        FSquareWindow = new SquareWindow(this);
        FSquareWindow->ShowBirthDate(*FReportDate);
    }
    FSquareWindow->Present();
}

void MainWindow::ShowAbout() {
    ShowAboutBox(this);
}

} // namespace vorselin::app
