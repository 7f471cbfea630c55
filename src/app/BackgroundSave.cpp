// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/BackgroundSave.h"

#include "platform/FileSave.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vorselin::app {

namespace {

// A save quicker than this does not even turn the event loop: the window could not have drawn
// anything new in that time.
constexpr std::chrono::milliseconds UnnoticedMs{50};
// One quicker than this shows no box at all.
constexpr int QuietMs = 400;

} // namespace

SaveResult SaveInBackground(QWidget* parent, const QString& path, std::string_view bytes) {
    SaveResult result;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::condition_variable ended;
    QEventLoop loop;
    std::thread worker([&] {
        platform::FileSave file(path);
        file.SetCancelFlag(&cancel);
        if (file.Open(platform::FileSave::Fifo::NoWait) && file.Write(bytes)) {
            if (cancel.load()) {
                file.Cancel();
                result.Cancelled = true;
            } else {
                result.Saved = file.Commit();
            }
        }
        if (!result.Saved && !result.Cancelled) {
            result.Cancelled = cancel.load() && file.Failed();
            result.Error = file.Error();
        }
        result.Notice = file.Notice();
        // Set before the loop hears of it, so that a quit it has already had is not missed.
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done.store(true);
        }
        ended.notify_one();
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (ended.wait_for(lock, UnnoticedMs, [&] { return done.load(); })) {
            lock.unlock();
            worker.join();
            return result; // the quit it posted goes with the loop
        }
    }

    // A moment of waiting in which the window is drawn but takes no input: a second command
    // must not start while this one is under way.
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    quiet.start(QuietMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    quiet.stop();
    if (!done.load()) {
        QProgressDialog progress(parent);
        progress.setObjectName("saveProgress");
        progress.setWindowTitle(parent != nullptr ? parent->window()->windowTitle() : QString());
        progress.setLabelText(QStringLiteral("Сохраняется файл «%1»…")
                                  .arg(QDir::toNativeSeparators(QFileInfo(path).fileName())));
        progress.setCancelButtonText(QStringLiteral("Отмена"));
        progress.setRange(0, 0);
        progress.setWindowModality(Qt::WindowModal);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] {
            cancel.store(true);
            // It ends as soon as the system call under way returns.
            progress.setLabelText(QStringLiteral("Сохранение отменяется…"));
            if (auto* button = progress.findChild<QPushButton*>()) {
                button->setEnabled(false);
            }
        });
        progress.show();
        if (!done.load()) {
            loop.exec();
        }
        progress.hide();
    }
    worker.join();
    return result;
}

} // namespace vorselin::app
