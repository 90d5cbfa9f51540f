#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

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
// `fatal` and the messages held back before it.
QString StartFailureLine(const char *programName, const QString &fatal,
                         const std::vector<DisplayGuard::HeldMessage> &heldBack);
