// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/AboutBox.h"

#include "app/AccessibleMenu.h"
#include "app/Buttons.h"
#include "app/ScreenFit.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vorselin::app {

namespace {

// "MS Sans Serif" at its usual 11 and 13 pixels. Where it is missing, a face of the same
// widths comes before the system's default sans, in which the texts would not fit their places.
QFont BoxFont(int pixels, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A label at its place, grown where its text needs more room in the face it gets here.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    const QSize needed = label->sizeHint();
    label->setGeometry(QRect(place.topLeft(), place.size().expandedTo(needed)));
    return label;
}

// The address in a text that can be selected and copied.
void TellMailAddress(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("О программе..."),
                    QStringLiteral("Не удалось открыть почтовую программу.\n"
                                   "Напишите автору по адресу: %1")
                        .arg(AuthorEmail()),
                    QMessageBox::Ok, parent, FixedDialogFlags);
    box.setObjectName("MailAddressBox");
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ExecDialog(box);
}

// On an X11 or Wayland desktop, Qt hands the link to xdg-open and learns only that it started,
// not whether it found a mail program; xdg-email (or xdg-open) tells that by its exit status.
// False where that road is not there, for QDesktopServices to try.
bool StartDesktopMail(const QUrl& url, QWidget* tellOver) {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland")) {
        return false;
    }
    QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (tool.isEmpty()) {
        tool = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    }
    if (tool.isEmpty()) {
        return false;
    }
    // Not a child of the box, which closes at once. A mail program that the tool waits for
    // outlives it: stopping the tool at the program's end leaves the mail program alone.
    auto* process = new QProcess(QCoreApplication::instance());
    const QPointer<QWidget> over(tellOver);
    QObject::connect(process, &QProcess::finished, process,
                     [process, over](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || code != 0) {
                             TellMailAddress(over);
                         }
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, over](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             process->deleteLater();
                             TellMailAddress(over);
                         }
                     });
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(tool, {url.toString()});
    return true;
}

} // namespace

QString AuthorEmail() {
    return QStringLiteral(VORSELIN_AUTHOR_EMAIL);
}

AboutBox::AboutBox(QWidget* owner) : QDialog(owner, FixedDialogFlags) {
    setObjectName("aboutBox");
    setWindowTitle(QStringLiteral("О программе..."));
    setAccessibleDescription(QStringLiteral("Сведения о программе"));
    // A larger desktop font makes the whole box larger, its faces kept.
    FScale = DesktopTextScale();
    setFixedSize(Scaled(333, FScale), Scaled(212, FScale));
    setFont(BoxFont(Scaled(11, FScale), false));
    setBackgroundRole(QPalette::Window);
    // In this order, which is the order of the widgets' stacking and of the keyboard's focus.
    MakePanel();
    MakePicture();
    MakeCaptions();
    MakeDescription();
    MakeOkButton();
    FitToText();
}

void AboutBox::MakePanel() {
    // Lowered outside, raised inside.
    FPanel = new QFrame(this);
    FPanel->setObjectName("panel");
    FPanel->setGeometry(Scaled(QRect(8, 8, 318, 196), FScale));
    FPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FPanel->setLineWidth(1);
    FPanel->setAccessibleName(QStringLiteral("Сведения о программе"));
    FInnerBevel = new QFrame(FPanel);
    FInnerBevel->setGeometry(1, 1, FPanel->width() - 2, FPanel->height() - 2);
    FInnerBevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    FInnerBevel->setLineWidth(1);
}

namespace {

// A picture with the keyboard's focus framed in black dashes on white, which show on any of its
// colours; a style sheet's border lay under the picture itself.
class FocusFramedPicture : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int inset = 0; inset < 2; ++inset) {
            const QRect ring = rect().adjusted(inset, inset, -1 - inset, -1 - inset);
            painter.setPen(QPen(Qt::white, 1));
            painter.drawRect(ring);
            painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
            painter.drawRect(ring);
        }
    }
};

} // namespace

// The picture is the mail link.
void AboutBox::MakePicture() {
    FPicture = new FocusFramedPicture(FPanel);
    // Before anything tells assistive technology of it.
    MarkLink(FPicture);
    FPicture->setObjectName("picture");
    const QPixmap picture(QStringLiteral(":/about.png"));
    FPicture->setPixmap(picture);
    FPicture->setGeometry(QRect(Scaled(QRect(8, 8, 0, 0), FScale).topLeft(),
                                picture.isNull() ? QSize(90, 180) : picture.size()));
    FPicture->setCursor(Qt::PointingHandCursor);
    FPicture->setToolTip(QStringLiteral("Письмо автору: ") + AuthorEmail());
    FPicture->installEventFilter(this);
    // A link for the keyboard too: Tab reaches it, Enter and Space write to the author, and a
    // dashed frame shows where the focus is.
    FPicture->setFocusPolicy(Qt::StrongFocus);
    FPicture->setAccessibleName(QStringLiteral("Письмо автору"));
    FPicture->setAccessibleDescription(
        QStringLiteral("Ссылка: Enter или пробел начинает письмо автору по адресу ") +
        AuthorEmail());
}

void AboutBox::MakeCaptions() {
    FProductName =
        MakeLabel(FPanel, QStringLiteral("Ворселин !"), Scaled(QRect(117, 16, 176, 16), FScale),
                  BoxFont(Scaled(13, FScale), true));
    FProductName->setObjectName("productName");

    FVersion = MakeLabel(FPanel, QStringLiteral("Версия ") + QStringLiteral(VORSELIN_VERSION_TEXT),
                         Scaled(QRect(168, 40, 64, 13), FScale), font());
    FVersion->setObjectName("version");

    FBookLabel = MakeLabel(FPanel, QStringLiteral("По книге \"Тарамонда!\""),
                           Scaled(QRect(116, 56, 179, 13), FScale), font());
    FBookLabel->setObjectName("bookLabel");
}

// A read-only text on the panel's colour, centred, without scroll bars.
void AboutBox::MakeDescription() {
    FDescription = new QPlainTextEdit(FPanel);
    FDescription->setObjectName("description");
    FDescription->setGeometry(Scaled(QRect(103, 82, 209, 63), FScale));
    FDescription->setReadOnly(true);
    FDescription->setAccessibleName(QStringLiteral("О программе"));
    FDescription->setAccessibleDescription(QStringLiteral("Что программа рассчитывает"));
    FDescription->setFrameStyle(QFrame::Box | QFrame::Plain);
    FDescription->setLineWidth(1);
    FDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FDescription->setBackgroundRole(QPalette::Window);
    QPalette memoColours = FDescription->palette();
    memoColours.setColor(QPalette::Base, memoColours.color(QPalette::Window));
    FDescription->setPalette(memoColours);
    FDescription->document()->setDocumentMargin(2);
    QTextOption centred = FDescription->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    FDescription->document()->setDefaultTextOption(centred);
    FDescription->setPlainText(QStringLiteral(" Эта программа позволяет рассчитать \n"
                                              "основные характеристики человека\n"
                                              "(в т.ч. цели и задачи жизни) \n"
                                              "по дате его рождения! "));
}

void AboutBox::MakeOkButton() {
    // On the form itself, over the lower part of the panel.
    FOkButton = new QPushButton(QStringLiteral("OK"), this);
    FOkButton->setObjectName("okButton");
    FOkButton->setGeometry(Scaled(QRect(151, 163, 125, 29), FScale));
    FOkButton->setFont(BoxFont(Scaled(13, FScale), true));
    FOkButton->setDefault(true);
    MarkDefaultButton(FOkButton);
    FOkButton->setAccessibleName(QStringLiteral("OK"));
    FOkButton->setAccessibleDescription(QStringLiteral("Закрыть окно"));
    FOkButton->setFocus();
    connect(FOkButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // At a scale such as 1.25 the description's edges fall between device pixels and its bottom
    // line is cut off: its top and height are moved (by a few pixels at most) to whole ones.
    const qreal ratio = devicePixelRatioF();
    if (ratio == std::floor(ratio)) {
        return;
    }
    const auto whole = [ratio](int logical) {
        return std::abs(logical * ratio - std::round(logical * ratio)) < 0.01;
    };
    const auto up = [&whole](int logical) {
        int more = 0;
        while (more < 4 && !whole(logical + more)) {
            ++more;
        }
        return whole(logical + more) ? more : 0;
    };
    const int down = up(FDescription->mapTo(this, QPoint(0, 0)).y());
    const int taller = up(FDescription->height());
    FDescription->setGeometry(FDescription->geometry().adjusted(0, down, 0, down + taller));
}

void AboutBox::FitToText() {
    // The description's lines whole in the face it got here (wider without the faces of the
    // classic widths): its box grows, and the panel and the box with it; the button moves down.
    const QFontMetrics metrics(FDescription->font());
    int widest = 0;
    const QStringList lines = FDescription->toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const int margins =
        2 * qCeil(FDescription->document()->documentMargin()) + 2 * FDescription->frameWidth();
    const QSize needed(widest + margins + 2,
                       static_cast<int>(lines.size()) * metrics.lineSpacing() + margins + 2);
    const QSize grow = (needed - FDescription->size()).expandedTo(QSize(0, 0));
    if (grow.isNull()) {
        return;
    }
    FDescription->resize(FDescription->size() + grow);
    FPanel->resize(FPanel->size() + grow);
    FInnerBevel->resize(FInnerBevel->size() + grow);
    FOkButton->move(FOkButton->pos() + QPoint(grow.width(), grow.height()));
    setFixedSize(size() + grow);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FPicture && event->type() == QEvent::MouseButtonRelease) {
        MailAuthor();
        return true;
    }
    if (watched == FPicture && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            MailAuthor();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::MailAuthor() {
    // Without a mail program the user still learns the address; either way the box closes.
    const QUrl mail(QStringLiteral("mailto:") + AuthorEmail());
    if (!StartDesktopMail(mail, parentWidget()) && !QDesktopServices::openUrl(mail)) {
        TellMailAddress(this);
    }
    accept();
}

void ShowAboutBox(QWidget* owner) {
    const auto box = std::make_unique<AboutBox>(owner);
    ExecDialog(*box, DialogPlace::ScreenCentre);
}

} // namespace vorselin::app
