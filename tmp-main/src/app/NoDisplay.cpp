// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/NoDisplay.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

namespace vorselin::app {

namespace {

struct HeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};

QList<HeldMessage>* Held = nullptr;
QtMessageHandler Previous = nullptr;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The platform plugin is the one thing that fails this early; anything else is told
        // as Qt tells it, still without a core dump.
        const bool platform = text.contains(QLatin1String("platform plugin"));
        const QByteArray line = (platform ? NoDisplayMessage() : text).toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
        _exit(1);
    }
    Held->append({type, QByteArray(context.category ? context.category : ""), text});
}

} // namespace

QString NoDisplayMessage() {
    return QStringLiteral("vorselin: нет графического дисплея, окну негде открыться; отчёт без "
                          "окна пишет vorselin-report (vorselin-report --help)");
}

NoDisplayGuard::NoDisplayGuard() {
    Held = new QList<HeldMessage>;
    Previous = qInstallMessageHandler(Hold);
}

NoDisplayGuard::~NoDisplayGuard() {
    qInstallMessageHandler(Previous);
    const QList<HeldMessage> held = std::move(*Held);
    delete Held;
    Held = nullptr;
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.Category.constData());
        qt_message_output(m.Type, context, m.Text);
    }
}

} // namespace vorselin::app
