/*
 * Between the begin and end calls, queues Qt's non-fatal messages in file-wide state; the end call
 * replays them in order, while a fatal one ends the process with one line on stderr.
 */
#include "display_guard.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>

namespace {

const char *guardedProgram = nullptr;
QtMessageHandler previousHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldBack;

void GuardHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        heldBack.append({type, message});
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "%s: no display to show its window on (DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\"); "
                 "start it from a desktop session, or under a virtual display such as xvfb-run %s\n",
                 guardedProgram, display.constData(), wayland.constData(), guardedProgram);
    Q_UNUSED(context);
    // Qt aborts once a fatal message's handler returns, so this leaves first, skipping atexit
    // handlers and static destructors.
    _exit(1);
}

} // namespace

void BeginDisplayGuard(const char *programName)
{
    // Only the pointer is kept, so the string must outlive the guard.
    guardedProgram = programName;
    previousHandler = qInstallMessageHandler(GuardHandler);
}

void EndDisplayGuard()
{
    // Restored before the replay, so that messages logged during it don't grow the list being
    // walked.
    qInstallMessageHandler(previousHandler);
    for (const auto &[type, message] : std::as_const(heldBack)) {
        const QMessageLogContext context;
        if (previousHandler)
            previousHandler(type, context, message);
        else
            qt_message_output(type, context, message);
    }
    heldBack.clear();
}
