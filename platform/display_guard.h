// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <vector>

class QTranslator;

// Qt ends a program whose platform will not start with an abort and a core
// dump. While a DisplayGuard lives, that end is one plain line on stderr
// saying what failed, in Qt's own words, and exit status 1 instead. The
// platform's messages of the attempt are held back meanwhile, and replayed
// with their categories once the guard ends with the platform running.
class DisplayGuard {
public:
    explicit DisplayGuard(const char *programName);
    ~DisplayGuard();

    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    struct HeldMessage {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

private:
    QtMessageHandler m_previousHandler;
};

// The one line that says why the platform did not start: Qt's fatal message
// `fatal` and the messages held back before it, Qt's own words, in the words
// of `translation` around them. It is written while the application is being
// made, before it holds any translator: the guard loads one of its own.
QString StartFailureLine(const char *programName, const QString &fatal,
                         const std::vector<DisplayGuard::HeldMessage> &heldBack,
                         const QTranslator *translation = nullptr);

// The one line that says there is no display to show the window on, as
// every display named (`silent`, such as ":0") took `wait` without
// answering. Written before the application is made, like the line above.
QString SilentDisplaysLine(const char *programName, const QByteArrayList &silent, std::chrono::milliseconds wait);

// The one line that says why a window `windowSize` device-independent pixels
// large cannot show on a screen of `screenSize` such pixels (invalid when
// there is no screen), each
// `devicePixelRatio` device pixels wide; empty when it can. Qt takes the
// ratio from QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS as they stand, and
// one that is no positive number, or that leaves the window no whole device
// pixel or more than a window system's coordinates hold, gives a window
// that never maps, or maps as garbage, with no word of it.
QString UnshowableWindowLine(const char *programName, QSize windowSize, QSize screenSize, qreal devicePixelRatio);
