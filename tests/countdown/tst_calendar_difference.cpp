// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar_difference.h"

#include <QTest>

using namespace Countdown;

namespace {

// Checks CalendarDifference against a table of start and end moments. Each row lists its expected
// counts from seconds up to months, and the test asks for the units in that same order and
// compares the two lists whole, so rows and unit list have to change together. The rows pin down
// that a unit counts the boundaries crossed, not the time elapsed, and that the count turns
// negative when the start lies after the end.
Moment At(int year, int month, int day, int hour, int minute, int second)
{
    return Moment{year, month, day, hour, minute, second};
}

} // namespace

class CalendarDifferenceTest : public QObject {
    Q_OBJECT

private slots:
    void countsUnitBoundaries_data()
    {
        QTest::addColumn<Moment>("start");
        QTest::addColumn<Moment>("end");
        QTest::addColumn<QList<qint64>>("expected"); // seconds, minutes, hours, days, months
        const Moment target = At(2000, 1, 1, 0, 0, 0);
        QTest::newRow("last second") << At(1999, 12, 31, 23, 59, 59) << target << QList<qint64>{1, 1, 1, 1, 1};
        QTest::newRow("last hour") << At(1999, 12, 31, 23, 0, 0) << target << QList<qint64>{3600, 60, 1, 1, 1};
        QTest::newRow("first of December")
            << At(1999, 12, 1, 0, 0, 0) << target << QList<qint64>{2678400, 44640, 744, 31, 1};
        QTest::newRow("end of November") << At(1999, 11, 30, 23, 59, 59) << target
                                         << QList<qint64>{2678401, 44641, 745, 32, 2};
        // Each smaller unit follows from the larger: 627 * 24 - 11 = 15037 hours, 15037 * 60 - 17
        // = 902203 minutes, 902203 * 60 - 13 = 54132167 seconds. Months ignore the day: 2 * 12 + 1
        // - 4 = 21.
        QTest::newRow("worked example") << At(1998, 4, 14, 11, 17, 13) << target
                                        << QList<qint64>{54132167, 902203, 15037, 627, 21};
        QTest::newRow("the target itself") << target << target << QList<qint64>{0, 0, 0, 0, 0};
        // The year 2000 has a 29 February, hence 366 days.
        QTest::newRow("a leap year after")
            << At(2001, 1, 1, 0, 0, 0) << target << QList<qint64>{-31622400, -527040, -8784, -366, -12};
        // Both moments lie in the same minute, so only the seconds differ.
        QTest::newRow("one second after") << At(2000, 1, 1, 0, 0, 1) << target << QList<qint64>{-1, 0, 0, 0, 0};
        QTest::newRow("boundary, not elapsed time")
            << At(1998, 1, 31, 23, 59, 59) << At(1998, 2, 1, 0, 0, 0) << QList<qint64>{1, 1, 1, 1, 1};
        // The clocks of much of Europe went back an hour that night; a Moment
        // knows nothing of it.
        QTest::newRow("across a daylight-saving change")
            << At(1999, 10, 31, 1, 30, 0) << At(1999, 10, 31, 4, 30, 0) << QList<qint64>{10800, 180, 3, 0, 0};
        // 72684 days * 86400 exceed even an unsigned 32-bit count.
        QTest::newRow("beyond 32 bits") << At(1901, 1, 1, 0, 0, 0) << At(2100, 1, 1, 0, 0, 0)
                                        << QList<qint64>{6279897600, 104664960, 1744416, 72684, 2388};
    }
    void countsUnitBoundaries()
    {
        QFETCH(Moment, start);
        QFETCH(Moment, end);
        QFETCH(QList<qint64>, expected);
        const QList<CalendarUnit> units{CalendarUnit::Second, CalendarUnit::Minute, CalendarUnit::Hour,
                                        CalendarUnit::Day, CalendarUnit::Month};
        QList<qint64> actual;
        for (const CalendarUnit unit : units)
            actual.append(CalendarDifference(unit, start, end));
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(CalendarDifferenceTest)
#include "tst_calendar_difference.moc"
