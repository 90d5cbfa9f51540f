// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_guard.h"

#include "translators.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

const char *guardedProgram = nullptr;
// Qt's threads (X's event reader, say) write messages too.
std::mutex heldBackLock;
std::vector<DisplayGuard::HeldMessage> messagesHeldBack;

void GuardHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const std::lock_guard held(heldBackLock);
    if (type != QtFatalMsg) {
        messagesHeldBack.push_back({type, QByteArray(context.category), message});
        return;
    }
    // The application that would hold the translators is the one failing.
    const std::unique_ptr<QTranslator> translation = LoadTranslation(UserLanguages());
    const QString line = StartFailureLine(guardedProgram, message, messagesHeldBack, translation.get());
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    // Qt's state is half built: no destructors, no atexit handlers.
    std::_Exit(1);
}

// `text` (of the context DisplayGuard) as `translation` has it, else as written.
QString Translated(const QTranslator *translation, const char *text)
{
    const QString translated = translation ? translation->translate("DisplayGuard", text) : QString();
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

// Qt lists the platforms it has after "Available platform plugins are:".
QString AvailablePlatforms(const QString &fatal)
{
    const QString lead = u"Available platform plugins are:"_s;
    const qsizetype at = fatal.indexOf(lead);
    if (at < 0)
        return {};
    QString list = fatal.mid(at + lead.size()).trimmed();
    if (list.endsWith(u'.'))
        list.chop(1);
    return list;
}

} // namespace

QString StartFailureLine(const char *programName, const QString &fatal,
                         const std::vector<DisplayGuard::HeldMessage> &heldBack, const QTranslator *translation)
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
    if (reasons.isEmpty())
        reasons.append(fatal.section(u'\n', 0, 0).trimmed());

    const QString program = QString::fromLocal8Bit(programName);
    const QString reason = reasons.join(u"; "_s);
    if (pluginMissing) {
        //: Written to standard error when the program cannot start: %1 is the program's name, %2 Qt's reason
        //: (in English), %3 the setting as it stands, %4 the platforms' names (such as "minimal, offscreen, xcb")
        static constexpr char CannotStart[]
            = QT_TRANSLATE_NOOP("DisplayGuard",
                                "%1: cannot start: %2 (QT_QPA_PLATFORM=\"%3\"); the platforms "
                                "available are: %4");
        return Translated(translation, CannotStart)
            .arg(program, reason, qEnvironmentVariable("QT_QPA_PLATFORM"), AvailablePlatforms(fatal));
    }
    //: Written to standard error when there is no display: %1 is the program's name (also in the command
    //: xvfb-run -a %1, kept as it is), %2 Qt's reason (in English), %3 and %4 the settings as they stand
    static constexpr char NoDisplay[]
        = QT_TRANSLATE_NOOP("DisplayGuard",
                            "%1: no display to show its window on: %2 (DISPLAY=\"%3\", "
                            "WAYLAND_DISPLAY=\"%4\"); start it from a desktop session; under a virtual "
                            "display such as xvfb-run -a %1 it runs unseen until Ctrl+C ends it");
    return Translated(translation, NoDisplay)
        .arg(program, reason, qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
}

QString SilentDisplaysLine(const char *programName, const QByteArrayList &silent, std::chrono::milliseconds wait)
{
    const std::unique_ptr<QTranslator> translation = LoadTranslation(UserLanguages());
    //: Why there is no display, in place of Qt's reason: %1 is the display's name (such as ":0" or
    //: "wayland-0"), %2 a number
    static constexpr char DidNotAnswer[] = QT_TRANSLATE_NOOP("DisplayGuard", "%1 did not answer within %2 ms");
    QStringList reasons;
    for (const QByteArray &display : silent)
        reasons.append(
            Translated(translation.get(), DidNotAnswer).arg(QString::fromLocal8Bit(display)).arg(wait.count()));
    return StartFailureLine(programName, reasons.join(u"; "_s), {}, translation.get());
}

QString UnshowableWindowLine(const char *programName, QSize windowSize, QSize screenSize, qreal devicePixelRatio)
{
    // X's coordinates are 16-bit signed; Qt takes no window larger either.
    constexpr qreal LargestSide = 32767;
    const QString factor = QString::number(devicePixelRatio);
    QString reason;
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio <= 0) {
        //: Why the window cannot show: %1 is the scale factor as Qt read it (such as 0, -1 or nan)
        reason = QCoreApplication::translate("DisplayGuard", "the screen's scale factor is %1").arg(factor);
    } else {
        const qreal width = std::round(windowSize.width() * devicePixelRatio);
        const qreal height = std::round(windowSize.height() * devicePixelRatio);
        if (width < 1 || height < 1 || width > LargestSide || height > LargestSide) {
            //: Why the window cannot show: %1 is the scale factor, %2 x %3 the window's width and height
            reason = QCoreApplication::translate("DisplayGuard", "at a scale factor of %1 it would be %2 x %3 pixels")
                         .arg(factor, QString::number(width), QString::number(height));
        } else if (!screenSize.isValid()) {
            //: Why the window cannot show
            reason = QCoreApplication::translate("DisplayGuard", "there is no screen");
        } else if (screenSize.isEmpty()) {
            //: Why the window cannot show: %1 x %2 are the screen's width and height
            reason = QCoreApplication::translate("DisplayGuard", "the screen has no room (%1 x %2)")
                         .arg(screenSize.width())
                         .arg(screenSize.height());
        }
    }
    if (reason.isEmpty())
        return {};
    //: Written to standard error when the window cannot show: %1 is the program's name, %2 why (one of the
    //: reasons "the screen's scale factor is %1" and the like), %3 and %4 the settings as they stand
    return QCoreApplication::translate(
               "DisplayGuard",
               "%1: cannot show its window: %2 (QT_SCALE_FACTOR=\"%3\", QT_SCREEN_SCALE_FACTORS=\"%4\")")
        .arg(QString::fromLocal8Bit(programName), reason, qEnvironmentVariable("QT_SCALE_FACTOR"),
             qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS"));
}

DisplayGuard::DisplayGuard(const char *programName)
{
    guardedProgram = programName;
    m_previousHandler = qInstallMessageHandler(GuardHandler);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(m_previousHandler);
    const std::lock_guard heldBack(heldBackLock);
    for (const HeldMessage &held : std::as_const(messagesHeldBack)) {
        const char *category = held.category.isEmpty() ? nullptr : held.category.constData();
        const QMessageLogContext context(nullptr, 0, nullptr, category);
        if (m_previousHandler)
            m_previousHandler(held.type, context, held.text);
        else
            qt_message_output(held.type, context, held.text);
    }
    messagesHeldBack.clear();
}
