// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Time of one countdown refresh, against a window that keeps nothing but the
// refresh's own state: a few chosen locales, three of them with another
// calendar than the Gregorian one, the C locale (what Qt uses when LANG is
// unset) and the slowest of every locale Qt knows. Then the first refresh of
// each day in the locales of another calendar, where ICU writes and reads a
// new date.
#include "countdown_refresh.h"
#include "null_window.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimeZone>

using namespace Countdown;
using namespace Qt::StringLiterals;

namespace {

// Refreshes a window `times` times, `step` seconds further on each time; as
// the program does, the settings are read afresh at every refresh.
void RefreshRepeatedly(NullWindow &window, const QLocale &locale, QDateTime &now, int times, int step = 1)
{
    const Clock clock = [&now] { return now; };
    for (int i = 0; i < times; ++i) {
        now = now.addSecs(step);
        RefreshWindow(window, clock, RegionalSettings::FromLocale(locale));
    }
}

const QDateTime WorkedExample({1998, 4, 14}, {11, 17, 13}, QTimeZone::utc());

// The locale whose refresh takes longest, by a rough timing of each: the best
// of a few short runs, so that a moment's noise does not pick the winner.
QLocale SlowestLocale()
{
    const QList<QLocale> locales
        = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    QLocale slowest = QLocale::c();
    qint64 slowestNanoseconds = -1;
    for (const QLocale &locale : locales) {
        NullWindow window;
        QDateTime now = WorkedExample;
        RefreshRepeatedly(window, locale, now, 20); // settle the window's state first
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            RefreshRepeatedly(window, locale, now, 50);
            best = std::min(best, timer.nsecsElapsed());
        }
        if (best > slowestNanoseconds) {
            slowestNanoseconds = best;
            slowest = locale;
        }
    }
    qInfo("slowest of %lld locales: %s", qlonglong(locales.size()), qPrintable(slowest.name()));
    return slowest;
}

} // namespace

class RefreshBenchmark : public QObject {
    Q_OBJECT

private slots:
    void refresh_data()
    {
        QTest::addColumn<QLocale>("locale");
        for (const QString &name : {u"en_US"_s, u"de_DE"_s, u"ar_EG"_s, u"th_TH"_s, u"fa_IR"_s, u"ar_SA"_s})
            QTest::newRow(qPrintable(name)) << QLocale(name);
        QTest::newRow("C") << QLocale::c();
        const QLocale slowest = SlowestLocale();
        QTest::newRow(qPrintable(u"slowest: "_s + slowest.name())) << slowest;
    }
    void refresh()
    {
        QFETCH(QLocale, locale);
        NullWindow window;
        QDateTime now = WorkedExample;
        QBENCHMARK {
            RefreshRepeatedly(window, locale, now, 1);
        }
    }

    void refreshNewDay_data()
    {
        QTest::addColumn<QLocale>("locale");
        for (const QString &name : {u"en_US"_s, u"th_TH"_s, u"fa_IR"_s, u"ar_SA"_s})
            QTest::newRow(qPrintable(name)) << QLocale(name);
    }
    void refreshNewDay()
    {
        QFETCH(QLocale, locale);
        NullWindow window;
        QDateTime now = WorkedExample;
        QBENCHMARK {
            RefreshRepeatedly(window, locale, now, 1, 24 * 60 * 60);
        }
    }
};

QTEST_GUILESS_MAIN(RefreshBenchmark)
#include "refresh_benchmark.moc"
