// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include "app/BirthDateDialog.h"
#include "app/MainWindow.h"
#include "platform/LocaleDate.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// From AddressSanitizer's allocator interface (gcc ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testsupport {

using vorselin::app::BirthDateDialog;
using vorselin::app::MainWindow;

inline const QDate FixedToday(2024, 3, 15);

inline MainWindow::Clock FixedClock(QDate today = FixedToday) {
    return {[today] { return vorselin::platform::ToCalendarDate(today); },
            vorselin::platform::ShortDateFormatter(QLocale(QLocale::Russian))};
}

// Bytes the program holds on the heap right now.
inline size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// The whole file, or nothing when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The format of the character at pos.
inline QTextCharFormat CharAt(QTextDocument* doc, int pos) {
    QTextCursor c(doc);
    c.setPosition(pos + 1);
    return c.charFormat();
}

inline bool HasColour(const QTextCharFormat& f, const QColor& c) {
    return f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().color() == c;
}

inline bool IsAutomaticColour(const QTextCharFormat& f) {
    return !f.hasProperty(QTextFormat::ForegroundBrush);
}

// The report lines as the view holds them: every block but the empty caret block at the end.
inline QStringList ViewLines(QTextDocument* doc) {
    QStringList lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        lines << b.text();
    }
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.pop_back();
    }
    return lines;
}

// The desktop's font at another size, for as long as it lives.
class DesktopFont {
  public:
    explicit DesktopFont(qreal points) : FBefore(QApplication::font()) {
        QFont other = FBefore;
        other.setPointSizeF(points);
        QApplication::setFont(other);
    }
    ~DesktopFont() { QApplication::setFont(FBefore); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

  private:
    QFont FBefore;
};

// Processes events until pred holds or timeoutMs passes; true when it holds.
inline bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 15000) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

// Widget tests: a modal dialog that a test leaves open (or that never closes) fails the test
// instead of hanging the run.
class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FWatchdog = std::make_unique<QTimer>();
        FWatchdog->setInterval(100);
        QObject::connect(FWatchdog.get(), &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                FModalSince.invalidate();
                return;
            }
            if (!FModalSince.isValid()) {
                FModalSince.start();
            } else if (FModalSince.elapsed() > 30000) {
                ADD_FAILURE() << "a modal window stayed open: "
                              << modal->objectName().toStdString();
                if (auto* d = qobject_cast<QDialog*>(modal)) {
                    d->reject();
                } else {
                    modal->close();
                }
            }
        });
        FWatchdog->start();
    }

    void TearDown() override {
        QApplication::processEvents();
        // An action still waiting for its window would act on the next test's.
        for (const QPointer<QTimer>& poll : FPolls) {
            if (poll && poll->isActive()) {
                ADD_FAILURE() << "an expected modal window never came";
            }
            delete poll.data();
        }
        FPolls.clear();
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window was left open: " << modal->objectName().toStdString();
            modal->close();
        }
        FWatchdog.reset();
    }

    // Runs action on the first modal window of type T once it is shown with its focus set.
    // The flag returned turns true once the action has run.
    template <class T> std::shared_ptr<bool> WhenModal(std::function<void(T&)> action) {
        auto ran = std::make_shared<bool>(false);
        auto* poll = new QTimer;
        FPolls.emplace_back(poll);
        auto started = std::make_shared<QElapsedTimer>();
        auto shown = std::make_shared<QElapsedTimer>();
        started->start();
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, started, shown, action, ran] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (w && w->isVisible()) {
                if (!shown->isValid()) {
                    shown->start();
                    w->activateWindow();
                }
                // Give the window system a moment to hand the dialog its focus.
                if (w->isActiveWindow() || shown->elapsed() > 1000) {
                    poll->stop();
                    poll->deleteLater();
                    *ran = true;
                    action(*w);
                }
            } else if (started->elapsed() > 15000) {
                poll->stop();
                poll->deleteLater();
                ADD_FAILURE()
                    << "the expected modal window did not appear; modal: "
                    << (QApplication::activeModalWidget()
                            ? QApplication::activeModalWidget()->objectName().toStdString()
                            : std::string("none"));
            }
        });
        poll->start();
        return ran;
    }

    // Types text into the birth-date dialog as a user does and confirms with Enter.
    std::shared_ptr<bool> TypeDateAndEnter(const QString& text) {
        return WhenModal<BirthDateDialog>([text](BirthDateDialog& d) {
            QTest::keyClick(d.DateEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.DateEdit(), text);
            QTest::keyClick(d.DateEdit(), Qt::Key_Return);
        });
    }

    std::shared_ptr<bool> PressEscape() {
        return WhenModal<BirthDateDialog>(
            [](BirthDateDialog& d) { QTest::keyClick(d.DateEdit(), Qt::Key_Escape); });
    }

    std::unique_ptr<QTimer> FWatchdog;
    std::vector<QPointer<QTimer>> FPolls;
    QElapsedTimer FModalSince;
};

} // namespace testsupport
