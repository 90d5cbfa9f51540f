// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tick_schedule.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

using namespace Countdown;

namespace {

qint64 FlooredRemainder(qint64 value, qint64 divisor)
{
    return (value % divisor + divisor) % divisor;
}

} // namespace

// Properties over every millisecond of a few periods around each moment,
// rather than single cases, so that no phase within the period is missed.
class TickScheduleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<qint64>("moment");
        QTest::addColumn<int>("period");
        const auto at = [](int year, int month, int day, int hour, int minute, int second, int ms) {
            return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), QTimeZone::utc())
                .toMSecsSinceEpoch();
        };
        QTest::newRow("worked example") << at(1998, 4, 14, 11, 17, 13, 400) << 1000;
        QTest::newRow("last second before 2000") << at(1999, 12, 31, 23, 59, 59, 998) << 1000;
        QTest::newRow("around the epoch") << qint64(0) << 1000;
        QTest::newRow("before the epoch") << at(1931, 12, 13, 20, 45, 53, 1) << 1000;
        QTest::newRow("an odd period before the epoch") << qint64(-123457) << 7;
    }

    void nextTickIsTheNextWholePeriod()
    {
        QFETCH_GLOBAL(qint64, moment);
        QFETCH_GLOBAL(int, period);
        for (qint64 now = moment - 2 * period; now <= moment + 2 * period; ++now) {
            const qint64 due = NextTickAt(now, period);
            QVERIFY2(due > now, qPrintable(QString::number(now)));           // never now, never in the past
            QVERIFY2(due - now <= period, qPrintable(QString::number(now))); // not a whole period late
            QCOMPARE(FlooredRemainder(due, period), 0);                      // on the second itself
        }
    }

    void earlyTickWaitsOutTheRest()
    {
        QFETCH_GLOBAL(qint64, moment);
        QFETCH_GLOBAL(int, period);
        const qint64 due = NextTickAt(moment, period);
        for (qint64 now = due - period; now < due; ++now) {
            QVERIFY2(TickIsEarly(now, due, period), qPrintable(QString::number(now)));
            // Armed again from there, it lands on the very second it was due:
            // no second shown twice, none skipped.
            QCOMPARE(NextTickAt(now, period), due);
        }
    }

    void onTimeLateOrSetBackIsNoEarlyTick()
    {
        QFETCH_GLOBAL(qint64, moment);
        QFETCH_GLOBAL(int, period);
        const qint64 due = NextTickAt(moment, period);
        for (qint64 now = due; now < due + 2 * period; ++now)
            QVERIFY2(!TickIsEarly(now, due, period), qPrintable(QString::number(now)));
        // A clock set back further than a period: refresh at once.
        for (const qint64 now : {due - period - 1, due - 2 * period, due - 3600 * qint64(1000)})
            QVERIFY2(!TickIsEarly(now, due, period), qPrintable(QString::number(now)));
        // A tick on time arms the next period, not the one it shows.
        QCOMPARE(NextTickAt(due, period), due + period);
    }
};

QTEST_GUILESS_MAIN(TickScheduleTest)
#include "tst_tick_schedule.moc"
