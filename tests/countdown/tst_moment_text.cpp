// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "all_locales.h"
#include "locale_settings.h"
#include "moment_printing.h"
#include "moment_reading/format_tokens_p.h"
#include "moment_text.h"

#include <QTest>

using namespace Countdown;
using namespace Qt::StringLiterals;
using TestSupport::SettingsFor;
using TestSupport::WithAmPmGap;

namespace {

// Moments from 1932 to 2067: both ends of each month kind, leap days, and the
// times of day where 12-hour clocks and day boundaries turn; years spread from
// 1 to 9999; and each month's 28th in the morning and the evening, among which
// is the moment whose text is widest.
QList<Moment> MomentGrid()
{
    // The 18 dates and 6 times combine to 108 moments; the two loops below add 8 and 24 more, 140
    // in all. The caller walks the whole grid once for each locale, so an entry added here costs
    // one more round trip in every locale.
    const QList<QDate> dates{{1932, 1, 1},   {1935, 2, 28},  {1944, 2, 29}, {1951, 4, 30},  {1968, 7, 31},
                             {1972, 9, 15},  {1987, 10, 31}, {1998, 4, 14}, {1999, 11, 30}, {1999, 12, 31},
                             {2000, 1, 1},   {2000, 2, 29},  {2001, 6, 30}, {2012, 12, 1},  {2024, 3, 31},
                             {2049, 12, 31}, {2050, 1, 1},   {2067, 12, 31}};
    const QList<QTime> times{{0, 0, 0}, {0, 59, 1}, {11, 59, 59}, {12, 0, 0}, {13, 5, 9}, {23, 59, 59}};
    QList<Moment> grid;
    for (const QDate date : dates) {
        for (const QTime time : times)
            grid.append(Moment::FromDateAndTime(date, time));
    }
    // Years 1, 99 and 622 have fewer than four digits, so a reader that takes only four-digit
    // figures for years would fail on them.
    for (const QDate date : {QDate(1, 1, 1), QDate(99, 12, 31), QDate(622, 7, 16), QDate(1000, 3, 21),
                             QDate(1582, 10, 15), QDate(2500, 6, 30), QDate(5000, 9, 22), QDate(9999, 12, 31)})
        grid.append(Moment::FromDateAndTime(date, QTime(13, 5, 9)));
    // Hours 10 and 22 both show as 10 on a 12-hour clock and differ only in the AM/PM text, and
    // day, hour, minute and second all take two digits.
    for (int month = 1; month <= 12; ++month) {
        for (const int hour : {10, 22})
            grid.append(Moment::FromDateAndTime(QDate(1998, month, 28), QTime(hour, 58, 58)));
    }
    return grid;
}

} // namespace

// Qt Test runs each slot once for every row that the slot of the same name ending in _data adds.
// QFETCH looks a column up by name and type, so both must match the addColumn calls.
class MomentTextTest : public QObject {
    Q_OBJECT

private slots:
    void zoneFieldIsDropped_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("rendered");
        // The rendered time 09:05:07 shows what the format without its zone keeps.
        QTest::newRow("after a blank") << u"HH:mm:ss t"_s << u"09:05:07"_s;
        QTest::newRow("before a blank") << u"t HH:mm:ss"_s << u"09:05:07"_s;
        // Brackets around the zone go with it, and so does the blank before them; otherwise an
        // empty "()" would stay in the text.
        QTest::newRow("in round brackets") << u"H:mm:ss (t)"_s << u"9:05:07"_s;
        QTest::newRow("in square brackets") << u"APh:mm:ss [t]"_s << u"AM9:05:07"_s;
        QTest::newRow("after a comma") << u"h:mm:ss AP, t"_s << u"9:05:07 AM"_s;
        // The full stop belongs to the quoted word and stays, while the blank and the zone after
        // it go.
        QTest::newRow("after a quoted word") << u"H:mm:ss 'ч'. t"_s << u"9:05:07 ч."_s;
        QTest::newRow("quoted t is text") << u"HH 'h' mm 'min' ss 's' t"_s << u"09 h 05 min 07 s"_s;
        // Of the two blanks around the zone just one goes, so the time and its AM/PM text stay
        // apart.
        QTest::newRow("in the middle") << u"h:mm:ss t AP"_s << u"9:05:07 AM"_s;
        QTest::newRow("no zone") << u"HH:mm"_s << u"09:05"_s;
    }
    void zoneFieldIsDropped()
    {
        QFETCH(QString, format);
        QFETCH(QString, rendered);
        // The format is split into tokens, loses its zone field and is joined again, so a quoted
        // word must also survive the round trip with its quotes. Rendering in the C locale gives
        // AM and PM as the rows spell them.
        const QString withoutZone
            = detail::FormatFromTokens(detail::WithoutZoneField(detail::TokeniseDateTimeFormat(format)));
        QCOMPARE(QLocale::c().toString(QTime(9, 5, 7), withoutZone), rendered);
    }

    void momentTextShape_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        QTest::newRow("en_US") << u"en_US"_s << QDateTime({1998, 4, 14}, {11, 17, 13})
                               << WithAmPmGap(u"4/14/98 11:17:13 AM"_s);
        // Hour 0 shows as 12 on a 12-hour clock, and the year 2000 shortens to 00.
        QTest::newRow("en_US midnight") << u"en_US"_s << QDateTime({2000, 1, 1}, {0, 0})
                                        << WithAmPmGap(u"1/1/00 12:00:00 AM"_s);
        QTest::newRow("de_DE") << u"de_DE"_s << QDateTime({1998, 4, 14}, {23, 17, 13}) << u"14.04.98 23:17:13"_s;
        // U+200F, the right-to-left mark, stands before each slash of the date. It is invisible,
        // so it is written as an escape here; without it the comparison would fail with two texts
        // that look the same.
        QTest::newRow("ar_EG native digits")
            << u"ar_EG"_s << QDateTime({1998, 4, 14}, {11, 7, 3}) << u"١٤\u200f/٤\u200f/١٩٩٨ ١١:٠٧:٠٣ ص"_s;
        // "Bh:mm:ss": the day period as the locale's AM/PM text, and a 12-hour clock.
        QTest::newRow("zh_TW morning") << u"zh_TW"_s << QDateTime({1998, 4, 14}, {11, 17, 13})
                                       << u"1998/4/14 上午11:17:13"_s;
        QTest::newRow("zh_TW evening") << u"zh_TW"_s << QDateTime({1998, 4, 14}, {23, 17, 13})
                                       << u"1998/4/14 下午11:17:13"_s;
        QTest::newRow("zh_TW midnight") << u"zh_TW"_s << QDateTime({2000, 1, 1}, {0, 0}) << u"2000/1/1 上午12:00:00"_s;
    }
    void momentTextShape()
    {
        QFETCH(QString, localeName);
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        // QDateTime serves just to carry a date and a time in one column; its time zone plays no
        // part.
        QCOMPARE(MomentReader(SettingsFor(localeName)).MomentText(when.date(), when.time()), text);
    }

    void readsPlainNumbers_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("referenceYear");
        QTest::addColumn<QDateTime>("moment");
        const QDateTime target({2000, 1, 1}, {0, 0});
        QTest::newRow("target, month first") << u"en_US"_s << u"01/01/2000 00:00:00"_s << 1998 << target;
        QTest::newRow("target, year first") << u"sv_SE"_s << u"01/01/2000 00:00:00"_s << 1998 << target;
        QTest::newRow("target, dots in time") << u"fi_FI"_s << u"01/01/2000 00:00:00"_s << 1998 << target;
        // The same figures, 3-4-1998, are 3 April here and 4 March in the next row: the locale
        // decides the order. Separators and leading zeros need not match the locale's own format.
        QTest::newRow("day first") << u"de_DE"_s << u"3-4-1998 5:06"_s << 1998 << QDateTime({1998, 4, 3}, {5, 6});
        QTest::newRow("month first") << u"en_US"_s << u"3-4-1998 5:06"_s << 1998 << QDateTime({1998, 3, 4}, {5, 6});
        QTest::newRow("year first, short year")
            << u"sv_SE"_s << u"98.4.3 05.06.07"_s << 1998 << QDateTime({1998, 4, 3}, {5, 6, 7});
        // Once 1998 is taken as the year, 4/3 is left and reads in the locale's order, month
        // before day: 3 April.
        QTest::newRow("four digits are the year anywhere")
            << u"en_US"_s << u"1998/4/3 5:06:07"_s << 1998 << QDateTime({1998, 4, 3}, {5, 6, 7});
        // A marker in small letters counts too, and 5 pm becomes hour 5 + 12 = 17.
        QTest::newRow("afternoon marker")
            << u"en_US"_s << u"4/3/98 5:06:07 pm"_s << 1998 << QDateTime({1998, 4, 3}, {17, 6, 7});
        QTest::newRow("12 AM is midnight")
            << u"en_US"_s << u"4/3/98 12:06 AM"_s << 1998 << QDateTime({1998, 4, 3}, {0, 6});
        // With 2001 as the reference year, 99 means 1999, two years off, and not 2099, which is 98
        // years off.
        QTest::newRow("two-digit year after a century turn")
            << u"de_DE"_s << u"31.12.99 23:59:59"_s << 2001 << QDateTime({1999, 12, 31}, {23, 59, 59});
        // The opposite direction: seen from 1999, 01 means 2001 and not 1901.
        QTest::newRow("two-digit year before a century turn")
            << u"de_DE"_s << u"01.01.01 00:00:00"_s << 1999 << QDateTime({2001, 1, 1}, {0, 0});
        QTest::newRow("time without seconds is at second 0")
            << u"de_DE"_s << u"14.04.98 11:17"_s << 1998 << QDateTime({1998, 4, 14}, {11, 17});
    }
    void readsPlainNumbers()
    {
        QFETCH(QString, localeName);
        QFETCH(QString, text);
        QFETCH(int, referenceYear);
        QFETCH(QDateTime, moment);
        const MomentReader reader(SettingsFor(localeName));
        const std::optional<Moment> read = reader.MomentFromText(text, referenceYear);
        // QVERIFY2 leaves the slot when it fails, so the next line does not dereference an empty
        // optional.
        QVERIFY2(read.has_value(), qPrintable(text));
        QCOMPARE(*read, Moment::FromDateAndTime(moment.date(), moment.time()));
    }

    void rejectsTextsThatNameNoMoment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("words") << u"tomorrow at noon"_s;
        QTest::newRow("no time") << u"4/14/98"_s;
        // All figures are within the range of their fields; only the length of April rules the
        // date out.
        QTest::newRow("31 April") << u"4/31/98 10:00:00"_s;
        // Hour 24 is refused, not carried over to 00:00 of the next day.
        QTest::newRow("hour 24") << u"4/14/98 24:00:00"_s;
        // Hour 13 is valid on its own, but a marker limits the hour to the 12-hour clock.
        QTest::newRow("13 PM") << u"4/14/98 13:00:00 PM"_s;
        QTest::newRow("minute 60") << u"4/14/98 10:60:00"_s;
        QTest::newRow("two years") << u"1998/2000/4 10:00:00"_s;
        QTest::newRow("letters between figures") << u"4/14/98 10:00:00 x"_s;
        QTest::newRow("too many figures") << u"4/14/98 10:00:00:00"_s;
        // This letter takes two UTF-16 units, a surrogate pair, so code that looks at one QChar at
        // a time sees two halves and no letter.
        QTest::newRow("a letter beyond 16 bits") << u"4/14/98 10:00:00 \U0001D431"_s;
    }
    void rejectsTextsThatNameNoMoment()
    {
        QFETCH(QString, text);
        QVERIFY(!MomentReader(SettingsFor(u"en_US"_s)).MomentFromText(text, 1998).has_value());
    }

    // Short-date and time formats with names, quoted words, milliseconds
    // and fields in unusual places; none of these come with the shipped
    // locales. Each text reads back in capitals too.
    void readsUnusualFormats_data()
    {
        QTest::addColumn<QString>("shortDateFormat");
        QTest::addColumn<QString>("longTimeFormat");
        QTest::addColumn<QString>("text");
        // Inside quotes a doubled quote stands for one apostrophe, so 'o''clock' writes o'clock.
        // The marker comes before the hour it changes: PM 3 must still read as 15.
        QTest::newRow("month name, marker first")
            << u"d MMM yyyy"_s << u"AP h 'o''clock' mm:ss"_s << u"2 Sep 1998 PM 3 o'clock 04:05"_s;
        // The moment holds no milliseconds, so the text ends in .000, and the reader has to accept
        // that extra figure after the seconds.
        QTest::newRow("weekday name, milliseconds")
            << u"dddd d MMMM yyyy"_s << u"HH:mm:ss.zzz"_s << u"Wednesday 2 September 1998 15:04:05.000"_s;
        // Both B and bbbb write PM here, so the text names the day period twice and must still
        // read as one afternoon hour.
        QTest::newRow("day periods, flexible and plain")
            << u"d/M/yy"_s << u"B h:mm:ss bbbb"_s << u"2/9/98 PM 3:04:05 PM"_s;
        QTest::newRow("quoted day period is text") << u"d/M/yy"_s << u"'B' h:mm:ss AP"_s << u"2/9/98 B 3:04:05 PM"_s;
        // A date format writes a "t" as it stands.
        QTest::newRow("t in the date") << u"yyyy-MM-dd t"_s << u"h:mm:ss AP"_s << u"1998-09-02 t 3:04:05 PM"_s;
    }
    void readsUnusualFormats()
    {
        QFETCH(QString, shortDateFormat);
        QFETCH(QString, longTimeFormat);
        QFETCH(QString, text);
        // Names and AM/PM texts stay those of en_US; the row replaces just the two formats.
        RegionalSettings settings = SettingsFor(u"en_US"_s);
        settings.shortDateFormat = shortDateFormat;
        settings.longTimeFormat = longTimeFormat;
        const MomentReader reader(settings);
        const QDate date(1998, 9, 2);
        const QTime time(15, 4, 5);
        QCOMPARE(reader.MomentText(date, time), text);
        // Month names, quoted words and markers must match whatever their case: "2 SEP 1998 PM 3
        // O'CLOCK 04:05" is still 15:04:05.
        QCOMPARE(reader.MomentFromText(text.toUpper(), 1998), std::optional(Moment::FromDateAndTime(date, time)));
    }

    // Every locale Qt has: its own texts read back to the moment they show,
    // and the target text reads as 1 January 2000, 00:00:00.
    void allLocales_data() { AddAllLocaleRows(); }
    void allLocales()
    {
        QFETCH(QLocale, locale);
        const MomentReader reader(RegionalSettings::FromLocale(locale));
        for (const Moment &moment : MomentGrid()) {
            const QString text = reader.MomentText(moment.Date(), moment.TimeOfDay());
            // The moment's own year is the reference, since a short date may keep just two digits:
            // 32 from 1932 could otherwise come back as 2032.
            const std::optional<Moment> read = reader.MomentFromText(text, moment.year);
            // An empty optional is unequal to any moment, so this one comparison covers both a
            // refused text and a wrong reading.
            QVERIFY2(read == moment, qPrintable(u"%1 did not read back"_s.arg(text)));
        }
        const Moment target{2000, 1, 1, 0, 0, 0};
        QCOMPARE(reader.MomentFromText(u"01/01/2000 00:00:00", 1998), std::optional(target));
    }
};

// The guiless main makes a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(MomentTextTest)
#include "tst_moment_text.moc"
