// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: LicenseRef-proprietary

#include "display_guard.h"

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// A Qt message handler is a plain function without user data, so the guard shares its state with
// it here. Only the pointer is kept: the name must outlive the guard, and two guards at once would
// overwrite each other's state.
const char *guardedProgram = nullptr;
std::vector<DisplayGuard::HeldMessage> messagesHeldBack;

void GuardHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        // The context is valid only during this call, so the category's characters are copied;
        // file, line and function are dropped.
        messagesHeldBack.push_back({type, QByteArray(context.category), message});
        return;
    }
    const QString line = StartFailureLine(guardedProgram, message, messagesHeldBack);
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    // Qt's state is half built: no destructors, no atexit handlers.
    std::_Exit(1);
}

// Qt lists the platforms it has after "Available platform plugins are:".
QString AvailablePlatforms(const QString &fatal)
{
    const QString lead = u"Available platform plugins are:"_s;
    const qsizetype at = fatal.indexOf(lead);
    if (at < 0)
        return {};
    // A tail of " wayland, xcb." becomes "wayland, xcb".
    QString list = fatal.mid(at + lead.size()).trimmed();
    if (list.endsWith(u'.'))
        list.chop(1);
    return list;
}

} // namespace

QString StartFailureLine(const char *programName, const QString &fatal,
                         const std::vector<DisplayGuard::HeldMessage> &heldBack)
{
    // Qt's reasons are its warnings of the attempt; its notes that a plugin
    // was found but did not load say nothing more.
    QStringList reasons;
    bool pluginMissing = false;
    for (const DisplayGuard::HeldMessage &held : heldBack) {
        if (held.type == QtDebugMsg || held.type == QtInfoMsg)
            continue;
        reasons.append(held.text.trimmed());
        if (held.text.startsWith(u"Could not find the Qt platform plugin"))
            pluginMissing = true;
    }
    // With no warning held, the first line of the fatal message serves as the reason.
    if (reasons.isEmpty())
        reasons.append(fatal.section(u'\n', 0, 0).trimmed());

    const QString program = QString::fromLocal8Bit(programName);
    const QString reason = reasons.join(u"; "_s);
    if (pluginMissing) {
        // One arg call fills every place in a single pass, so a "%2" inside Qt's own text stays as
        // it is.
        return u"%1: cannot start: %2 (QT_QPA_PLATFORM=\"%3\"); the platforms available are: %4"_s.arg(
            program, reason, qEnvironmentVariable("QT_QPA_PLATFORM"), AvailablePlatforms(fatal));
    }
    return u"%1: no display to show its window on: %2 (DISPLAY=\"%3\", WAYLAND_DISPLAY=\"%4\"); "
           u"start it from a desktop session, or under a virtual display such as xvfb-run -a %1"_s.arg(
               program, reason, qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
}

// Returns an empty string when the window can be shown; main ends the program on anything else.
QString UnshowableWindowLine(const char *programName, QSize windowSize, QSize screenSize, qreal devicePixelRatio)
{
    // X's coordinates are 16-bit signed; Qt takes no window larger either.
    constexpr qreal LargestSide = 32767;
    const QString factor = QString::number(devicePixelRatio);
    QString reason;
    // This comes before the size check because NaN fails every comparison there and would pass as
    // showable.
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio <= 0) {
        reason = u"the screen's scale factor is %1"_s.arg(factor);
    } else {
        // The products stay floating point, so a huge factor cannot overflow an int. A side of 400
        // at factor 100 gives 40000 and is refused; at 0.001 it rounds to 0 and is refused too.
        const qreal width = std::round(windowSize.width() * devicePixelRatio);
        const qreal height = std::round(windowSize.height() * devicePixelRatio);
        if (width < 1 || height < 1 || width > LargestSide || height > LargestSide) {
            reason = u"at a scale factor of %1 it would be %2 x %3 pixels"_s.arg(factor, QString::number(width),
                                                                                 QString::number(height));
        } else if (!screenSize.isValid()) {
            // A default QSize is -1 x -1 and invalid, which is what main passes without a screen;
            // 0 x 0 is valid but empty and falls to the next case.
            reason = u"there is no screen"_s;
        } else if (screenSize.isEmpty()) {
            reason = u"the screen has no room (%1 x %2)"_s.arg(screenSize.width()).arg(screenSize.height());
        }
    }
    if (reason.isEmpty())
        return {};
    return u"%1: cannot show its window: %2 (QT_SCALE_FACTOR=\"%3\", QT_SCREEN_SCALE_FACTORS=\"%4\")"_s.arg(
        QString::fromLocal8Bit(programName), reason, qEnvironmentVariable("QT_SCALE_FACTOR"),
        qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS"));
}

DisplayGuard::DisplayGuard(const char *programName)
{
    // Set before the handler is installed, which may need the name from its first message on.
    guardedProgram = programName;
    m_previousHandler = qInstallMessageHandler(GuardHandler);
}

DisplayGuard::~DisplayGuard()
{
    // The earlier handler returns first; otherwise the replay below would append to the list it is
    // walking.
    qInstallMessageHandler(m_previousHandler);
    for (const HeldMessage &held : std::as_const(messagesHeldBack)) {
        // A null category was stored as an empty array and is handed on as null again.
        const char *category = held.category.isEmpty() ? nullptr : held.category.constData();
        const QMessageLogContext context(nullptr, 0, nullptr, category);
        if (m_previousHandler)
            m_previousHandler(held.type, context, held.text);
        else
            qt_message_output(held.type, context, held.text);
    }
    messagesHeldBack.clear();
}
