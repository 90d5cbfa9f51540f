// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The date line in the calendar of the locale's region, written by ICU and
// read back to the Gregorian moment it was made from.
#include "all_locales.h"
#include "calendar_dates/icu_date_format_p.h"
#include "countdown_refresh.h"
#include "figure_text.h"
#include "fixed_clock.h"
#include "locale_calendar.h"
#include "locale_settings.h"
#include "moment_printing.h"
#include "recording_window.h"

#include <QTest>
#include <atomic>
#include <cstdlib>
#include <unicode/ucal.h>
#include <unicode/uclean.h>
#include <unicode/uenum.h>

using namespace Countdown;
using namespace Qt::StringLiterals;
using TestSupport::FixedClock;
using TestSupport::RecordingWindow;
using TestSupport::SettingsFor;
using TestSupport::WorkedExample;

namespace {

// Every block ICU takes from the heap in this process, counted through
// ICU's own allocation hooks (set in main, before ICU's first use).
std::atomic<long> icuAllocations = 0;

void *CountedAlloc(const void *, size_t size)
{
    ++icuAllocations;
    return std::malloc(size);
}

void *CountedRealloc(const void *, void *block, size_t size)
{
    ++icuAllocations;
    return std::realloc(block, size);
}

void CountedFree(const void *, void *block)
{
    std::free(block);
}

// Eleven locales whose region writes, or wrote in an earlier CLDR version,
// another calendar.
const QStringList CalendarLocales{u"th_TH"_s,  u"ar_SA"_s,  u"fa_IR"_s,      u"fa_AF"_s,  u"ps_AF"_s,     u"mzn_IR"_s,
                                  u"lrc_IR"_s, u"ckb_IR"_s, u"az_Arab_IR"_s, u"sdh_IR"_s, u"uz_Arab_AF"_s};

// The calendar ICU would give a locale named `icuName`: the first of its
// region's preferences.
QString IcuCalendarOf(const QByteArray &icuName)
{
    UErrorCode status = U_ZERO_ERROR;
    UEnumeration *calendars = ucal_getKeywordValuesForLocale("calendar", icuName.constData(), true, &status);
    const char *first = uenum_next(calendars, nullptr, &status);
    const QString calendar = U_SUCCESS(status) && first ? QString::fromLatin1(first) : QString();
    uenum_close(calendars);
    return calendar;
}

// The settings of `localeName` with Saudi Arabia's dates in Umm al-Qura,
// which CLDR 43 and later no longer put first there: the program still has
// to write and read that calendar for the older data.
RegionalSettings CalendarSettingsFor(const QString &localeName)
{
    RegionalSettings settings = SettingsFor(localeName);
    if (settings.locale.territory() == QLocale::SaudiArabia)
        settings.calendar = CalendarName::UmmAlQura.toString();
    return settings;
}

void AddCalendarLocaleRows()
{
    QTest::addColumn<QString>("localeName");
    for (const QString &name : CalendarLocales)
        QTest::newRow(qPrintable(name)) << name;
}

// Each day from 1997 to 2001: the Persian new years at the March equinox,
// every Umm al-Qura month start, the Buddhist years' change, 31 December
// 1999 and the target; the last days of ICU's Umm al-Qura table and the
// first after it; the Persian new year and days spread over the years 1 to
// 9999. The times of day where 12-hour clocks and days turn take turns.
QList<Moment> CalendarMoments()
{
    QList<QDate> dates;
    for (QDate date(1997, 1, 1); date.year() <= 2001; date = date.addDays(1))
        dates << date;
    for (const QDate tableEnd : {QDate(1882, 11, 12), QDate(2174, 11, 25)}) {
        for (int days = -3; days <= 3; ++days)
            dates << tableEnd.addDays(days);
    }
    for (int year = 1; year <= 9999; year += 97) {
        for (int day = 19; day <= 22; ++day)
            dates << QDate(year, 3, day);
    }
    for (int year = 1; year <= 9999; year += 13)
        dates << QDate(year, 1 + year % 12, 1 + year % 28);
    dates << QDate(1, 1, 1) << QDate(622, 7, 16) << QDate(622, 7, 19) << QDate(1582, 10, 4) << QDate(1582, 10, 15)
          << QDate(9999, 12, 31);

    const QList<QTime> times{{0, 0, 0}, {11, 59, 59}, {12, 0, 0}, {23, 59, 59}};
    QList<Moment> moments;
    for (qsizetype i = 0; i < dates.size(); ++i)
        moments << Moment::FromDateAndTime(dates[i], times[i % times.size()]);
    moments << Moment{1999, 12, 31, 23, 59, 59} << Moment{2000, 1, 1, 0, 0, 0};
    return moments;
}

} // namespace

class LocaleCalendarTest : public QObject {
    Q_OBJECT

private slots:
    // The calendar of each locale is the one ICU's calendar preference puts
    // first for its region, for every locale and every region Qt knows.
    void calendarIsTheRegionsFirstChoice()
    {
        QStringList otherCalendars;
        for (const QLocale &locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QByteArray icuName = detail::IcuLocaleName(locale);
            QCOMPARE(RegionalSettings::FromLocale(locale).calendar, IcuCalendarOf(icuName));
            if (IcuCalendarOf(icuName) != CalendarName::Gregorian)
                otherCalendars
                    << QLocale(locale).name().replace(u"az_IR"_s, u"az_Arab_IR"_s).replace(u"uz_AF"_s, u"uz_Arab_AF"_s);
        }
        // The rows below are such locales (Qt 6.8 knows a few more, bgn_IR among them).
        for (const QString &name : CalendarLocales) {
            if (IcuCalendarOf(detail::IcuLocaleName(QLocale(name))) != CalendarName::Gregorian)
                QVERIFY2(otherCalendars.contains(name), qPrintable(name));
        }
        for (int region = QLocale::AnyTerritory + 1; region <= QLocale::LastTerritory; ++region) {
            const auto territory = QLocale::Territory(region);
            const QByteArray icuName = "und_" + QLocale::territoryToCode(territory).toLatin1();
            QVERIFY2(DefaultCalendarOf(territory) == IcuCalendarOf(icuName), icuName.constData());
        }
    }

    // Only the locales that need it ask ICU to write the date; every other
    // one, en_US among them, leaves ICU alone while the window is refreshed.
    void onlyOtherCalendarsAskIcu_data() { AddAllLocaleRows(); }
    void onlyOtherCalendarsAskIcu()
    {
        QFETCH(QLocale, locale);
        const RegionalSettings settings = RegionalSettings::FromLocale(locale);
        const long before = icuAllocations;
        RecordingWindow window;
        FixedClock clock(WorkedExample);
        RefreshWindow(window, clock, settings);
        clock.SetTo(WorkedExample.addDays(1));
        RefreshWindow(window, clock, settings);
        if (settings.calendar == CalendarName::Gregorian)
            QCOMPARE(icuAllocations - before, 0);
        else
            QVERIFY(icuAllocations > before);
    }

    // The date line as ICU writes it; the figures are the Gregorian count,
    // the same as in every other locale.
    void workedExample_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("today");
        QTest::newRow("th_TH") << u"th_TH"_s << u"buddhist"_s << u"14/4/41 11 นาฬิกา 17 นาที 13 วินาที"_s;
        QTest::newRow("fa_IR") << u"fa_IR"_s << u"persian"_s << u"۱۳۷۷/۱/۲۵ ۱۱:۱۷:۱۳"_s;
        QTest::newRow("ps_AF") << u"ps_AF"_s << u"persian"_s << u"AP ۱۳۷۷/۱/۲۵ ۱۱:۱۷:۱۳"_s;
        QTest::newRow("ar_SA") << u"ar_SA"_s << u"islamic-umalqura"_s << u"١٧\u200f/١٢\u200f/١٤١٨ هـ ١١:١٧:١٣ ص"_s;
    }
    void workedExample()
    {
        QFETCH(QString, localeName);
        QFETCH(QString, calendar);
        QFETCH(QString, today);
        const RegionalSettings settings = CalendarSettingsFor(localeName);
        QCOMPARE(settings.calendar, calendar);
        RecordingWindow window;
        RefreshWindow(window, FixedClock(WorkedExample), settings);
        QCOMPARE(window.today, today);
        QCOMPARE(window.labels[u"lToday"_s], today);
        const auto figure = [&settings](qint64 value) { return FormatFigure(value, FigurePattern, settings); };
        QCOMPARE(window.Figures(),
                 (QStringList{FormatFigure(54132167, HeadlinePattern, settings), figure(54132167), figure(902203),
                              figure(15037), figure(627), figure(21)}));
        QCOMPARE(window.arrivals, 0);
    }

    // Every text reads back to its moment, across the calendar's own month
    // and year boundaries and the years 1 to 9999; the target text stays Gregorian.
    void readsBackThroughTheCalendar_data() { AddCalendarLocaleRows(); }
    void readsBackThroughTheCalendar()
    {
        QFETCH(QString, localeName);
        const MomentReader reader(CalendarSettingsFor(localeName));
        for (const Moment &moment : CalendarMoments()) {
            const QString text = reader.MomentText(moment.Date(), moment.TimeOfDay());
            QVERIFY2(reader.MomentFromText(text, moment.year) == moment,
                     qPrintable(u"%1 (%2) did not read back"_s.arg(text, moment.Date().toString(Qt::ISODate))));
        }
        QCOMPARE(reader.MomentFromText(TargetMomentText, 1998), std::optional(Moment{2000, 1, 1, 0, 0, 0}));
    }

    // A day is read by the calendar's months, and one it does not have
    // names no moment, rather than the day it would roll over into. (Plain
    // numbers that the calendar does not take are Gregorian, as the target is.)
    void readsTheCalendarsDays_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<Moment>>("moment");
        const std::optional<Moment> none;
        QTest::newRow("31 Ordibehesht") << u"fa_IR"_s << u"۱۳۷۷/۲/۳۱ ۱۱:۱۷:۱۳"_s
                                        << std::optional(Moment{1998, 5, 21, 11, 17, 13});
        QTest::newRow("31 Mehr") << u"ps_AF"_s << u"AP ۱۳۷۷/۷/۳۱ ۱۱:۱۷:۱۳"_s << none;
        QTest::newRow("30 Esfand of a common year") << u"ps_AF"_s << u"AP ۱۳۷۷/۱۲/۳۰ ۱۱:۱۷:۱۳"_s << none;
        QTest::newRow("30 Esfand of a leap year")
            << u"ps_AF"_s << u"AP ۱۳۷۹/۱۲/۳۰ ۱۱:۱۷:۱۳"_s << std::optional(Moment{2001, 3, 20, 11, 17, 13});
        QTest::newRow("month 13") << u"ps_AF"_s << u"AP ۱۳۷۷/۱۳/۱ ۱۱:۱۷:۱۳"_s << none;
        QTest::newRow("31 April") << u"th_TH"_s << u"31/4/41 11 นาฬิกา 17 นาที 13 วินาที"_s << none;
        QTest::newRow("another calendar's era")
            << u"ar_SA"_s << u"١٧‏/١٢‏/١٤١٨ AP ١١:١٧:١٣ ص"_s << none;
    }
    void readsTheCalendarsDays()
    {
        QFETCH(QString, localeName);
        QFETCH(QString, text);
        QFETCH(std::optional<Moment>, moment);
        QCOMPARE(MomentReader(CalendarSettingsFor(localeName)).MomentFromText(text, 1998), moment);
    }

    // The arrival comes at the same second as in a Gregorian locale, also
    // when the program starts after the target.
    void arrival_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("arrivals");
        for (const QString &name : {u"th_TH"_s, u"fa_IR"_s, u"ar_SA"_s}) {
            QTest::addRow("%s last second", qPrintable(name)) << name << QDateTime({1999, 12, 31}, {23, 59, 59}) << 0;
            QTest::addRow("%s the target", qPrintable(name)) << name << QDateTime({2000, 1, 1}, {0, 0}) << 1;
            QTest::addRow("%s started a year after", qPrintable(name)) << name << QDateTime({2001, 1, 1}, {0, 0}) << 1;
        }
    }
    void arrival()
    {
        QFETCH(QString, localeName);
        QFETCH(QDateTime, now);
        QFETCH(int, arrivals);
        RecordingWindow window;
        RefreshWindow(window, FixedClock(now), CalendarSettingsFor(localeName));
        QVERIFY2(window.unreadableText.isEmpty(), qPrintable(window.unreadableText));
        QCOMPARE(window.arrivals, arrivals);
    }
};

int main(int argc, char **argv)
{
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, CountedAlloc, CountedRealloc, CountedFree, &status);
    if (U_FAILURE(status))
        qFatal("ICU's allocations cannot be counted: %s", u_errorName(status));
    QCoreApplication application(argc, argv);
    LocaleCalendarTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_locale_calendar.moc"
