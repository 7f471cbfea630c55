// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/AboutUnit.h"

#include "app/ScreenFit.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

#include <memory>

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

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner, FixedDialogFlags) {
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("О программе..."));
    setAccessibleDescription(QStringLiteral("Сведения о программе"));
    setFixedSize(333, 212);
    setFont(BoxFont(11, false));
    setBackgroundRole(QPalette::Window);

    // Lowered outside, raised inside.
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(8, 8, 318, 196);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setAccessibleName(QStringLiteral("Сведения о программе"));
    auto* innerBevel = new QFrame(Panel1);
    innerBevel->setGeometry(1, 1, 316, 194);
    innerBevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    innerBevel->setLineWidth(1);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    const QPixmap picture(QStringLiteral(":/about.png"));
    ProgramIcon->setPixmap(picture);
    ProgramIcon->setGeometry(
        QRect(QPoint(8, 8), picture.isNull() ? QSize(90, 180) : picture.size()));
    ProgramIcon->setCursor(Qt::PointingHandCursor);
    ProgramIcon->setToolTip(QStringLiteral("Письмо автору: ") + AuthorEmail());
    ProgramIcon->installEventFilter(this);
    ProgramIcon->setAccessibleName(QStringLiteral("Письмо автору"));
    ProgramIcon->setAccessibleDescription(
        QStringLiteral("Щелчок по картинке начинает письмо автору: ") + AuthorEmail());

    ProductName =
        MakeLabel(Panel1, QStringLiteral("Ворселин !"), QRect(117, 16, 176, 16), BoxFont(13, true));
    ProductName->setObjectName("ProductName");

    Version = MakeLabel(Panel1, QStringLiteral("Версия ") + QStringLiteral(VORSELIN_VERSION_TEXT),
                        QRect(168, 40, 64, 13), font());
    Version->setObjectName("Version");

    BookLabel = MakeLabel(Panel1, QStringLiteral("По книге \"Тарамонда!\""),
                          QRect(116, 56, 179, 13), font());
    BookLabel->setObjectName("BookLabel");

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(103, 82, 209, 63);
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("О программе"));
    Memo1->setAccessibleDescription(QStringLiteral("Что программа рассчитывает"));
    Memo1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Memo1->setLineWidth(1);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setBackgroundRole(QPalette::Window);
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Base, memoColours.color(QPalette::Window));
    Memo1->setPalette(memoColours);
    Memo1->document()->setDocumentMargin(2);
    QTextOption centred = Memo1->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    Memo1->document()->setDefaultTextOption(centred);
    Memo1->setPlainText(QStringLiteral(" Эта программа позволяет рассчитать \n"
                                       "основные характеристики человека\n"
                                       "(в т.ч. цели и задачи жизни) \n"
                                       "по дате его рождения! "));

    // On the form itself, over the lower part of the panel.
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(151, 163, 125, 29);
    OKButton->setFont(BoxFont(13, true));
    OKButton->setDefault(true);
    OKButton->setAccessibleName(QStringLiteral("OK"));
    OKButton->setAccessibleDescription(QStringLiteral("Закрыть окно"));
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ProgramIcon && event->type() == QEvent::MouseButtonRelease) {
        ProgramIconMouseUp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::ProgramIconMouseUp() {
    // Without a mail program the user still learns the address; either way the box closes.
    const QUrl mail(QStringLiteral("mailto:") + AuthorEmail());
    if (!StartDesktopMail(mail, parentWidget()) && !QDesktopServices::openUrl(mail)) {
        TellMailAddress(this);
    }
    accept();
}

void ShowAboutBox(QWidget* owner) {
    const auto box = std::make_unique<TAboutBox>(owner);
    ExecDialog(*box, DialogPlace::ScreenCentre);
}
