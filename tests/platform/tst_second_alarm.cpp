// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "second_alarm.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <thread>

Q_DECLARE_METATYPE(SecondAlarm::Aim)

using namespace Qt::StringLiterals;

namespace {

// How late a wake may come: a tenth of the second it shows.
constexpr qint64 LatenessBoundMs = 100;

qint64 WallClockMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Lets the alarm's wait run out while the event loop does not look.
void SleepWithoutEvents(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

// Both ways of waiting: as given, and aimed at the wall clock's moment; the
// latter also where the kernel refuses its timer (the test links a stand-in
// for the C library's timerfd calls that refuses what it is told to), when
// the alarm goes on with a Qt timer and says so once.
class SecondAlarmTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<SecondAlarm::Aim>("aim");
        QTest::addColumn<QByteArray>("refused");
        QTest::newRow("wait") << SecondAlarm::Aim::Wait << QByteArray();
        QTest::newRow("wall clock") << SecondAlarm::Aim::WallClock << QByteArray();
#ifdef Q_OS_LINUX
        QTest::newRow("wall clock, no kernel timer made") << SecondAlarm::Aim::WallClock << QByteArray("create");
        QTest::newRow("wall clock, kernel timer not set") << SecondAlarm::Aim::WallClock << QByteArray("settime");
#endif
    }

    void init()
    {
        QFETCH_GLOBAL(QByteArray, refused);
        if (refused.isEmpty()) {
            qunsetenv("ORLAVO_REFUSE_TIMERFD");
        } else {
            qputenv("ORLAVO_REFUSE_TIMERFD", refused);
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(u"kernel will not .* timer .*; ticking on a Qt timer"_s));
        }
        // One warning at most, however often it is started.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
    }

    void usesTheKernelTimerUnlessRefused()
    {
        QFETCH_GLOBAL(SecondAlarm::Aim, aim);
        QFETCH_GLOBAL(QByteArray, refused);
        SecondAlarm alarm(aim);
        alarm.start(1000, WallClockMs() + 1000);
        alarm.start(500, WallClockMs() + 500);
#ifdef Q_OS_LINUX
        QCOMPARE(alarm.UsesKernelTimer(), aim == SecondAlarm::Aim::WallClock && refused.isEmpty());
#else
        QVERIFY(!alarm.UsesKernelTimer());
#endif
        QVERIFY(alarm.isActive());
        alarm.stop();
        QVERIFY(!alarm.isActive());
    }

    void firesOnceOnTheDueMoment()
    {
        QFETCH_GLOBAL(SecondAlarm::Aim, aim);
        SecondAlarm alarm(aim);
        QSignalSpy fired(&alarm, &SecondAlarm::timeout);
        qint64 firedAt = 0;
        connect(&alarm, &SecondAlarm::timeout, this, [&firedAt] { firedAt = WallClockMs(); });
        const qint64 due = WallClockMs() + 40;
        alarm.start(40, due);
        QVERIFY(alarm.isActive());
        QCOMPARE(alarm.interval(), 40);
        QVERIFY(fired.wait(2000));
        // Never before the moment, and well within its second after it
        // (either way of waiting is off by a millisecond or two; the bound
        // leaves room for a busy machine).
        QVERIFY2(firedAt >= due, qPrintable(QString::number(firedAt - due)));
        QVERIFY2(firedAt - due <= LatenessBoundMs, qPrintable(u"%1 ms late"_s.arg(firedAt - due)));
        QVERIFY(!alarm.isActive());
        QTest::qWait(100);
        QCOMPARE(fired.count(), 1);
    }

    void aMomentAlreadyPastIsDueAtOnce()
    {
        QFETCH_GLOBAL(SecondAlarm::Aim, aim);
        SecondAlarm alarm(aim);
        QSignalSpy fired(&alarm, &SecondAlarm::timeout);
        alarm.start(0, WallClockMs() - 5);
        QVERIFY(fired.wait(1000));
    }

    void stoppedItStaysQuiet()
    {
        QFETCH_GLOBAL(SecondAlarm::Aim, aim);
        SecondAlarm alarm(aim);
        QSignalSpy fired(&alarm, &SecondAlarm::timeout);
        alarm.start(5);
        // Run out, but not yet seen by the event loop: stopping drops it too.
        SleepWithoutEvents(30);
        alarm.stop();
        QVERIFY(!alarm.isActive());
        QTest::qWait(100);
        QCOMPARE(fired.count(), 0);
    }

    void startingAgainReplacesTheWait()
    {
        QFETCH_GLOBAL(SecondAlarm::Aim, aim);
        SecondAlarm alarm(aim);
        QSignalSpy fired(&alarm, &SecondAlarm::timeout);
        alarm.start(5);
        SleepWithoutEvents(30);
        const qint64 due = WallClockMs() + 150;
        alarm.start(150, due);
        QCOMPARE(alarm.interval(), 150);
        QTest::qWait(50);
        QCOMPARE(fired.count(), 0); // the first wait's end no longer counts
        QVERIFY(fired.wait(2000));
        QCOMPARE(fired.count(), 1);
    }
};

QTEST_GUILESS_MAIN(SecondAlarmTest)
#include "tst_second_alarm.moc"
