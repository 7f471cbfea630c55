// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/SquareWindow.h"

#include "app/Buttons.h"
#include "app/DocumentExport.h"
#include "app/FileIcons.h"
#include "app/FindBar.h"
#include "app/PrintCommand.h"
#include "app/SaveFileDialog.h"
#include "app/ScreenFit.h"
#include "app/SquareTable.h"
#include "platform/FileSave.h"
#include "platform/LocalePaper.h"
#include "platform/ReportFormats.h"
#include "platform/SquarePage.h"
#include "platform/Utf8Text.h"
#include "report/DateText.h"
#include "report/FileFormats.h"
#include "report/SquareText.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QMainWindow>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace vorselin::app {

namespace {

using vorselin::platform::ArmDown;
using vorselin::platform::ArmLeft;
using vorselin::platform::ArmRight;
using vorselin::platform::ArmUp;
using vorselin::platform::GridArms;

const QString ReadOnlyDescription =
    QStringLiteral("Текст только для чтения; его можно выделить и скопировать");

// The text with its grid: the box-drawing characters stay in the text (to select, copy and be
// read out) but are not drawn as glyphs; lines are drawn through their cells instead, from edge
// to edge of each line's full height. So the grid holds in any monospace face at any scale,
// where glyphs leave gaps between lines or break where a face has none of its own.
class GridView : public QPlainTextEdit {
  public:
    explicit GridView(QWidget* parent) : QPlainTextEdit(parent), FTable(new SquareTable(this)) {}

    SquareTable* Table() const { return FTable; }

    // The grid of the new square to assistive technology, over the grid drawn.
    void ShowTable(const vorselin::SquareLayout& layout) {
        FGridFirst = int(layout.GridFirst);
        FGridEnd = int(layout.GridEnd);
        FTable->ShowLayout(layout);
        PlaceTable();
        // The text puts the columns' sums on one line and their names in reverse order on the
        // lines under it (the bytes that vorselin-report --square prints): a listener hears each
        // sum with its name in the description.
        const SquareGrid& grid = FTable->Grid();
        QString description = ReadOnlyDescription;
        if (!grid.RowHeaders.isEmpty()) {
            description +=
                QStringLiteral(". Строки: ") + grid.RowHeaders.join(QStringLiteral(", "));
        }
        if (!grid.ColumnHeaders.isEmpty()) {
            description +=
                QStringLiteral("; столбцы: ") + grid.ColumnHeaders.join(QStringLiteral(", "));
        }
        if (!grid.Diagonals.isEmpty()) {
            description +=
                QStringLiteral("; диагонали: ") + grid.Diagonals.join(QStringLiteral(", "));
        }
        setAccessibleDescription(description);
    }

    // Hides the glyphs of the grid; called for every new text, after ShowTable.
    void HideGridGlyphs() {
        QTextCharFormat hidden;
        hidden.setForeground(Qt::transparent);
        QTextCursor run(document());
        for (QTextBlock b = document()->findBlockByNumber(FGridFirst); b.isValid() && InGrid(b);
             b = b.next()) {
            const QString text = b.text();
            for (int i = 0; i < text.size(); ++i) {
                if (GridArms(text[i]) != 0) {
                    run.setPosition(b.position() + i);
                    run.setPosition(b.position() + i + 1, QTextCursor::KeepAnchor);
                    run.mergeCharFormat(hidden);
                }
            }
        }
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        PlaceTable();
    }
    void scrollContentsBy(int dx, int dy) override {
        QPlainTextEdit::scrollContentsBy(dx, dy);
        PlaceTable();
    }
    void paintEvent(QPaintEvent* event) override {
        QPlainTextEdit::paintEvent(event);
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Text), 1));
        const QPointF offset = contentOffset();
        for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
            const QRectF cell = blockBoundingGeometry(b).translated(offset);
            if (cell.top() > viewport()->height()) {
                break;
            }
            if (!InGrid(b)) {
                continue;
            }
            const QTextLayout* layout = b.layout();
            const QString text = b.text();
            for (int i = 0; i < text.size(); ++i) {
                const unsigned arms = GridArms(text[i]);
                if (arms == 0 || layout == nullptr || layout->lineCount() == 0) {
                    continue;
                }
                const QTextLine line = layout->lineForTextPosition(i);
                const int x1 = qFloor(cell.left() + line.cursorToX(i));
                const int x2 = qFloor(cell.left() + line.cursorToX(i + 1));
                const int top = qFloor(cell.top());
                // To the next block's top, which is where this block's geometry ends.
                const int bottom = qFloor(cell.bottom());
                const int cx = (x1 + x2) / 2;
                const int cy = qFloor(cell.top() + line.y() + line.height() / 2);
                if (arms & ArmLeft) {
                    painter.drawLine(x1, cy, cx, cy);
                }
                if (arms & ArmRight) {
                    painter.drawLine(cx, cy, x2, cy);
                }
                if (arms & ArmUp) {
                    painter.drawLine(cx, top, cx, cy);
                }
                if (arms & ArmDown) {
                    painter.drawLine(cx, cy, cx, bottom);
                }
            }
        }
    }

  private:
    // Whether the block is one of the lines that draw the grid, as the core laid them out.
    bool InGrid(const QTextBlock& b) const {
        return b.blockNumber() >= FGridFirst && b.blockNumber() < FGridEnd;
    }

    // The table over the grid's box, from its top left corner to its bottom right one.
    void PlaceTable() {
        QRectF box;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            const QString text = b.text();
            const bool top = text.startsWith(u'┌');
            if (!top && !text.startsWith(u'└')) {
                continue;
            }
            const QTextLayout* layout = b.layout();
            if (layout == nullptr || layout->lineCount() == 0) {
                return;
            }
            const QTextLine line = layout->lineAt(0);
            const QRectF cell = blockBoundingGeometry(b).translated(contentOffset());
            const qsizetype right = text.indexOf(top ? u'┐' : u'┘');
            const QRectF edge(cell.left() + line.cursorToX(0), cell.top(),
                              line.cursorToX(int(right + 1)) - line.cursorToX(0), cell.height());
            box = top ? edge : box.united(edge);
            if (!top) {
                break;
            }
        }
        FTable->setGeometry(box.toAlignedRect().translated(viewport()->geometry().topLeft()));
    }

    SquareTable* FTable;
    int FGridFirst = 0;
    int FGridEnd = 0;
};

// A read-only text of the square in its fixed-width face, as the report's paper.
GridView* MakeView(QWidget* parent, const char* objectName, const QString& name) {
    auto* view = new GridView(parent);
    view->setObjectName(objectName);
    view->setAccessibleName(name);
    view->setAccessibleDescription(ReadOnlyDescription);
    view->setReadOnly(true);
    view->setUndoRedoEnabled(false);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The grid's columns are characters: the text must neither wrap nor lose its fixed pitch.
    // The report's size in faces that hold every character of it (Cyrillic, dashes, arrows,
    // the box drawing), so no glyph comes from another face of other widths.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(vorselin::platform::SquareFont());
    // Paper like the report's view.
    view->setPalette(vorselin::platform::ReportPaper(view->palette()));
    return view;
}

// The text without a line end after its last line (the view would show an empty line under
// it), the grid's glyphs hidden, at the top.
void ShowText(QPlainTextEdit* view, const vorselin::SquareLayout& layout) {
    std::string text;
    for (const std::string& line : layout.Lines) {
        text += line;
        text += '\n';
    }
    QString shown = vorselin::platform::FromUtf8(text);
    shown.chop(1);
    view->setPlainText(shown);
    static_cast<GridView*>(view)->ShowTable(layout);
    static_cast<GridView*>(view)->HideGridGlyphs();
    view->moveCursor(QTextCursor::Start);
    view->horizontalScrollBar()->setValue(0);
}

// The report's window is made no narrower than this for the square beside it: room for its
// lines in the report's font.
constexpr int NarrowestReport = 640;

// How narrow the square may make the report's window: its lines' room, and every item of its
// menu bar, which a large desktop font widens.
int NarrowestOwner(const QWidget& owner) {
    const auto* main = qobject_cast<const QMainWindow*>(&owner);
    const QWidget* bar = main != nullptr ? main->menuWidget() : nullptr;
    if (bar == nullptr) {
        return NarrowestReport;
    }
    return std::max(NarrowestReport, bar->sizeHint().width() + owner.width() - bar->width());
}

// Where the report's scroll bar begins on the screen, for the owner's frame at beside: the
// report view's right edge less the bar's room, as the style gives it.
int ScrollBarLeft(const QWidget& owner, const QRect& beside) {
    const auto* view = owner.findChild<QAbstractScrollArea*>(QStringLiteral("reportView"));
    if (view == nullptr || !view->isVisible()) {
        return beside.right() + 1;
    }
    const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int right = view->mapTo(&owner, QPoint(view->width(), 0)).x() - view->frameWidth();
    // Owner's client left on the screen is the frame's left plus the frame's left border.
    const int clientLeft = beside.left() + (owner.geometry().left() - owner.frameGeometry().left());
    return clientLeft + right - bar - 4;
}

// The save dialog's entries for the square, with their suffixes: the formats' table's rows
// for «Квадрат», its page first, as the dialog offers it first.
struct SquareSaveType {
    vorselin::FileFormat Format;
    QString Filter;
    QString Suffix;
};

QList<SquareSaveType> SquareSaveTypes() {
    QList<SquareSaveType> types;
    for (const vorselin::FileFormatInfo& info : vorselin::FileFormats) {
        if ((info.OfferedIn & vorselin::InSquareDialog) != 0) {
            types.append({info.Format, vorselin::platform::FromUtf8(info.Filter),
                          vorselin::platform::FromUtf8(info.Suffix)});
        }
    }
    std::stable_partition(types.begin(), types.end(), [](const SquareSaveType& type) {
        return type.Format == vorselin::FileFormat::Pdf;
    });
    return types;
}

// A picture twice the screen's size, sharp when printed or zoomed.
constexpr qreal PictureScale = 2.0;

QPushButton* MakeButton(QWidget* parent, const char* objectName, const QString& text,
                        const QString& description) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    PressOnEnter(button);
    button->setAccessibleDescription(description);
    PadButton(button);
    return button;
}

} // namespace

SquareWindow::SquareWindow(QWidget* owner) : QDialog(owner) {
    setObjectName("squareWindow");
    setModal(false);
    setSizeGripEnabled(true);
    setAccessibleName(QStringLiteral("Квадрат"));
    setAccessibleDescription(QStringLiteral("Как получены числа даты отчёта, и её квадрат цифр "
                                            "с суммами строк; рядом классический квадрат"));

    FTabs = new QTabWidget(this);
    FTabs->setObjectName("squareTabs");
    FTabs->setDocumentMode(true);
    FSquareView = MakeView(FTabs, "squareView", QStringLiteral("Расчёт чисел и квадрат"));
    FClassicalView =
        MakeView(FTabs, "classicalView", QStringLiteral("Классический расчёт чисел и квадрат"));
    FTabs->addTab(FSquareView, QStringLiteral("По книге"));
    FTabs->setTabToolTip(0, QStringLiteral("Расчёт, по которому написан отчёт"));
    FTabs->addTab(FClassicalView, QStringLiteral("Классический"));
    FTabs->setTabToolTip(1, QStringLiteral("Классический квадрат Пифагора, как в других "
                                           "программах, и чем он отличается от расчёта по книге"));
    // Two tabs never need the bar's scroll buttons, but screen readers find them: in Russian.
    FTabs->setUsesScrollButtons(false);
    for (auto* button : FTabs->tabBar()->findChildren<QToolButton*>()) {
        const bool left = button->objectName() == QLatin1String("ScrollLeftButton");
        button->setAccessibleName(left ? QStringLiteral("Вкладки влево")
                                       : QStringLiteral("Вкладки вправо"));
        button->setAccessibleDescription(QStringLiteral("Прокрутить полосу вкладок"));
    }

    FPrintButton = MakeButton(FTabs, "printButton", QStringLiteral("Печать"),
                              QStringLiteral("Напечатать открытую вкладку"));
    FSaveButton = MakeButton(FTabs, "saveButton", QStringLiteral("Сохранить"),
                             QStringLiteral("Сохранить открытую вкладку в файл PDF, текст "
                                            "UTF-8 или рисунок PNG"));
    FCopyButton = MakeButton(this, "copyButton", QStringLiteral("Копировать всё"),
                             QStringLiteral("Скопировать весь текст открытой вкладки в буфер "
                                            "обмена"));
    FCloseButton = MakeButton(this, "closeButton", QStringLiteral("Закрыть"),
                              QStringLiteral("Закрыть окно квадрата"));
    connect(FPrintButton, &QPushButton::clicked, this, &SquareWindow::Print);
    connect(FSaveButton, &QPushButton::clicked, this, &SquareWindow::Save);
    connect(FCopyButton, &QPushButton::clicked, this, &SquareWindow::CopyAll);
    connect(FCloseButton, &QPushButton::clicked, this, &QDialog::close);

    // Beside the tabs, as they print and save the tab shown; the row under the text stays as
    // narrow as the text.
    auto* tabCommands = new QWidget(FTabs);
    auto* tabButtons = new QHBoxLayout(tabCommands);
    tabButtons->setContentsMargins(0, 0, 0, 0);
    tabButtons->addWidget(FPrintButton);
    tabButtons->addWidget(FSaveButton);
    FTabs->setCornerWidget(tabCommands, Qt::TopRightCorner);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FCopyButton);
    buttons->addWidget(FCloseButton);
    // Find in the tab shown, with the report's keys.
    FFindBar = new FindBar(*FSquareView, this);
    const std::pair<QKeySequence, void (SquareWindow::*)()> findKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_F), &SquareWindow::Find},
        {QKeySequence(Qt::Key_F3), &SquareWindow::FindNext},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), &SquareWindow::FindPrevious},
    };
    for (const auto& [keys, command] : findKeys) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
    }

    auto* layout = new QVBoxLayout(this);
    // Narrow margins: at 1366 pixels the window fits beside the report's text and scroll bar.
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(FTabs, 1);
    layout->addWidget(FFindBar);
    layout->addLayout(buttons);
    // The text shown has the focus, so the keyboard selects and copies at once.
    setFocusProxy(FSquareView);
    connect(FTabs, &QTabWidget::currentChanged, this, [this] {
        auto* view = static_cast<QPlainTextEdit*>(FTabs->currentWidget());
        setFocusProxy(view);
        FFindBar->SetView(*view);
        view->setFocus();
    });
}

SquareWindow::~SquareWindow() {
    // The dialog's file list asks FFileIcons until the dialog is gone.
    delete FSaveDialog;
}

void SquareWindow::ShowBirthDate(const vorselin::BirthDate& date) {
    FDate = date;
    setWindowTitle(vorselin::platform::FromUtf8(vorselin::SquareTitle(date)));
    ShowText(FSquareView, vorselin::BookSquareLayout(date));
    ShowText(FClassicalView, vorselin::ClassicalSquareLayout(date));
}

void SquareWindow::Find() {
    FFindBar->Open();
}

void SquareWindow::FindNext() {
    FFindBar->FindNext(false);
}

void SquareWindow::FindPrevious() {
    FFindBar->FindNext(true);
}

void SquareWindow::CopyAll() {
    const auto* view = static_cast<const QPlainTextEdit*>(FTabs->currentWidget());
    QGuiApplication::clipboard()->setText(view->toPlainText() + QLatin1Char('\n'));
}

vorselin::SquareLayout SquareWindow::ShownLayout() const {
    if (!FDate) {
        return {};
    }
    return FTabs->currentWidget() == FClassicalView ? vorselin::ClassicalSquareLayout(*FDate)
                                                    : vorselin::BookSquareLayout(*FDate);
}

void SquareWindow::PrintShown(QPrinter& printer) const {
    if (FDate) {
        printer.setDocName(vorselin::platform::SquarePageTitle(*FDate));
    }
    printer.setFullPage(false);
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return;
    }
    vorselin::platform::DrawSquare(painter, ShownLayout(), vorselin::platform::SquareFont(),
                                   printer.pageRect(QPrinter::DevicePixel).size());
}

void SquareWindow::Print() {
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const vorselin::PaperSize paper = vorselin::platform::LocalePaper();
        FPrinter->setPageSize(QPageSize(QSizeF(paper.WidthTwips / 20.0, paper.HeightTwips / 20.0),
                                        QPageSize::Point, QString(), QPageSize::FuzzyMatch));
        SetReportMargins(*FPrinter);
    }
    if (AskToPrint(
            this, *FPrinter, ShownFileName(), [this](QPrinter& printer) { PrintShown(printer); },
            "squarePrintDialog")) {
        PrintShown(*FPrinter);
    }
}

QString SquareWindow::ShownFileName() const {
    if (!FDate) {
        return {};
    }
    const bool classical = FTabs->currentWidget() == FClassicalView;
    return vorselin::platform::FromUtf8(
        std::string(classical ? "Ворселин классический квадрат " : "Ворселин квадрат ") +
        vorselin::DateRecord(*FDate));
}

bool SquareWindow::SaveShown(const QString& path, vorselin::FileFormat format) {
    const vorselin::SquareLayout square = ShownLayout();
    QByteArray bytes;
    switch (format) {
    case vorselin::FileFormat::Pdf:
        bytes = vorselin::platform::SquarePdf(
            square, FDate ? vorselin::platform::SquarePageTitle(*FDate) : QString(),
            vorselin::platform::LocalePaper());
        break;
    case vorselin::FileFormat::Utf8Text:
        // As vorselin-report --square writes it: UTF-8, every line ended by LF.
        for (const std::string& line : square.Lines) {
            bytes += QByteArray::fromStdString(line) + '\n';
        }
        break;
    case vorselin::FileFormat::Png: {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        vorselin::platform::SquareImage(square, PictureScale).save(&buffer, "PNG");
        break;
    }
    default:
        return false; // a report's format, which the dialog does not offer for the square
    }
    return SaveOrSayWhyNot(this, path, std::string_view(bytes.constData(), size_t(bytes.size())));
}

void SquareWindow::Save() {
    const QList<SquareSaveType> types = SquareSaveTypes();
    if (!FSaveDialog) {
        QList<QPair<QString, QString>> entries;
        for (const SquareSaveType& type : types) {
            entries.append({type.Filter, type.Suffix});
        }
        FFileIcons = std::make_unique<NameOnlyIconProvider>();
        FSaveDialog = NewSaveDialog(this, entries, FFileIcons.get());
        FSaveDialog->setObjectName("squareSaveDialog");
    }
    // The square's own name; the name last chosen while the same square is shown.
    FSaveDialog->Suggest(ShownFileName());
    if (ExecDialog(*FSaveDialog) != QDialog::Accepted || FSaveDialog->selectedFiles().isEmpty()) {
        return;
    }
    const QString path = FSaveDialog->selectedFiles().constFirst();
    vorselin::FileFormat chosen = vorselin::FileFormat::Pdf;
    for (const SquareSaveType& type : types) {
        if (type.Filter == FSaveDialog->SavedFilter(path)) {
            chosen = type.Format;
        }
    }
    FSaveDialog->Chosen(path);
    SaveShown(path, chosen);
}

QSize SquareWindow::TextSize() const {
    return TextSize(*FSquareView).expandedTo(TextSize(*FClassicalView));
}

QSize SquareWindow::TextSize(const QPlainTextEdit& view) {
    // In the face the view really got, as it draws on this screen (hinted advances, which the
    // document's first layout before the showing may not have yet), and never less than that
    // layout.
    const QTextDocument* doc = view.document();
    const QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const QFontMetrics metrics(view.font(), view.viewport());
    qreal width = 0;
    qreal height = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF r = layout->blockBoundingRect(b);
        width = std::max(
            {width, r.width() - doc->documentMargin(), qreal(metrics.horizontalAdvance(b.text()))});
        height += std::max(r.height(), qreal(metrics.lineSpacing()));
    }
    const qreal margins = 2 * doc->documentMargin() + 2 * view.frameWidth();
    // The caret and rounding must not bring in a scroll bar.
    return {qCeil(width + margins) + view.cursorWidth() + 2,
            qCeil(height + margins) + metrics.lineSpacing() / 2};
}

void SquareWindow::FitToText() {
    // The view's share of the window, as the layout gives it: what the text lacks is added.
    // Both tabs' views get the room the tabs have, less their bar; the tabs place their views
    // only once shown, so that room is reckoned from the tabs' own size.
    QSize tabBar = FTabs->sizeHint() - FTabs->currentWidget()->sizeHint();
    // The bar lies above the views and takes none of their width, though its buttons may make
    // it wider than a view asks to be.
    tabBar.setWidth(0);
    QSize wanted =
        (TextSize() + sizeHint() - FTabs->sizeHint() + tabBar).expandedTo(minimumSizeHint());
    resize(wanted);
    layout()->activate();
    wanted += (TextSize() - (FTabs->size() - tabBar)).expandedTo(QSize(0, 0));

    // Beside the owner where the screen has room (right, else left), a little below its top;
    // else at the screen's right edge, the owner moved left as far as that makes room, so the
    // report's text and scroll bar stay in sight. Inside the screen's free area, shrunk if need
    // be.
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
    if (screen == nullptr) {
        resize(wanted);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameOf(*this);
    const QSize outer = wanted.grownBy(frame);
    if (owner == nullptr || !owner->isVisible()) {
        setGeometry(FitInside(wanted, frame, area, area.center()));
        return;
    }
    QRect beside = owner->frameGeometry();
    int left = beside.right() + 1;
    if (left + outer.width() > area.right() + 1) {
        if (beside.left() - outer.width() >= area.left()) {
            left = beside.left() - outer.width();
        } else {
            left = area.right() + 1 - outer.width();
            FOwnerWas = owner->geometry();
            const int shift = std::min(beside.right() + 1 - left, beside.left() - area.left());
            if (shift > 0 && !owner->isMaximized() && !owner->isFullScreen()) {
                owner->move(owner->pos() - QPoint(shift, 0));
                beside.translate(-shift, 0);
            }
            // Still over the report: the report narrowed to the room left, where its lines
            // still have their width; else over its right part, clear of its scroll bar.
            const int overlap = beside.right() + 1 - left;
            const int narrowed = owner->width() - overlap;
            const bool resizable = !owner->isMaximized() && !owner->isFullScreen() &&
                                   owner->minimumWidth() <= narrowed;
            if (overlap > 0 && resizable && narrowed >= NarrowestOwner(*owner)) {
                owner->resize(narrowed, owner->height());
            } else if (const int scrollBar = ScrollBarLeft(*owner, beside);
                       left + outer.width() > scrollBar) {
                left = std::max(area.left(), scrollBar - outer.width());
            }
            FOwnerMadeTo = owner->geometry();
        }
    }
    const QPoint centre(left + outer.width() / 2, beside.top() + 48 + outer.height() / 2);
    setGeometry(FitInside(wanted, frame, area, centre));
}

void SquareWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Without a window manager nobody hands the keyboard back to the report's window.
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (!event->spontaneous() && owner != nullptr && owner->isVisible()) {
        if (FOwnerMadeTo.isValid() && FOwnerMadeTo != FOwnerWas &&
            owner->geometry() == FOwnerMadeTo) {
            owner->setGeometry(FOwnerWas);
            FOwnerBack = true;
        }
        owner->activateWindow();
    }
}

void SquareWindow::Present() {
    const bool first = !FPlaced;
    if (QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        FOwnerBack && owner != nullptr) {
        FOwnerBack = false;
        if (owner->geometry() == FOwnerWas) {
            owner->setGeometry(FOwnerMadeTo);
        }
    }
    if (first) {
        FPlaced = true;
        FitToText();
        // The view reckons its scroll bars from the room it has with them shown, and a view
        // laid out while hidden has them: without them, and laid out once shown, the text that
        // fits shows none.
        for (QPlainTextEdit* view : {FSquareView, FClassicalView}) {
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    }
    show();
    if (first) {
        for (QPlainTextEdit* view : {FSquareView, FClassicalView}) {
            QTextDocument* doc = view->document();
            doc->markContentsDirty(0, doc->characterCount());
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
    }
    raise();
    activateWindow();
    if (first) {
        // The text, not the first of the tabs' bar that Qt's focus chain would give.
        FTabs->currentWidget()->setFocus(Qt::OtherFocusReason);
        // The real frame is known once the window manager has framed the window.
        QTimer::singleShot(0, this, [this] { KeepOnScreen(*this); });
    }
}

} // namespace vorselin::app
