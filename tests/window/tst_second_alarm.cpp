/*
 * Checks on real clocks that a SecondAlarm fires once, not early, and not after being stopped or
 * restarted. The global data rows run every test once per Aim, and each test builds its own alarm
 * with a spy counting its timeouts. Waiting through the event loop lets a timeout arrive, while
 * blocking the thread leaves an expired wait undelivered.
 */
#include "second_alarm.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <thread>

Q_DECLARE_METATYPE(SecondAlarm::Aim)

namespace {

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

// Both ways of waiting: as given, and aimed at the wall clock's moment.
class SecondAlarmTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<SecondAlarm::Aim>("aim");
        QTest::newRow("wait") << SecondAlarm::Aim::Wait;
        QTest::newRow("wall clock") << SecondAlarm::Aim::WallClock;
    }

    void firesOnceNotBeforeTheDueMoment()
    {
        QFETCH_GLOBAL(SecondAlarm::Aim, aim);
        SecondAlarm alarm(aim);
        QSignalSpy fired(&alarm, &SecondAlarm::timeout);
        qint64 firedAt = 0;
        // Taken during the emission itself: a reading after wait() returns would be later and
        // could hide an early timeout.
        connect(&alarm, &SecondAlarm::timeout, this, [&firedAt] { firedAt = WallClockMs(); });
        const qint64 due = WallClockMs() + 40;
        alarm.start(40, due);
        QVERIFY(alarm.isActive());
        QCOMPARE(alarm.interval(), 40);
        QVERIFY(fired.wait(2000));
        QVERIFY2(firedAt >= due, qPrintable(QString::number(firedAt - due)));
        QVERIFY(!alarm.isActive());
        // A repeating 40 ms timer would fire again within these 100 ms and raise the count.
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
        // Gives the event loop time to deliver any expiry that survived stop().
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
        // 50 ms is far short of the new 150 ms, so a timeout here could only stem from the first
        // wait.
        QTest::qWait(50);
        QCOMPARE(fired.count(), 0);  // the first wait's end no longer counts
        QVERIFY(fired.wait(2000));
        QCOMPARE(fired.count(), 1);
    }
};

// Needs no display, yet supplies the event loop the waits run on.
QTEST_GUILESS_MAIN(SecondAlarmTest)
#include "tst_second_alarm.moc"
