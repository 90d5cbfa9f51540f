// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "all_locales.h"
#include "calendar_dates/calendar_dates_p.h"
#include "countdown_refresh.h"
#include "figure_text.h"
#include "fixed_clock.h"
#include "locale_calendar.h"
#include "locale_settings.h"
#include "moment_reading/format_tokens_p.h"
#include "recording_window.h"

#include <QTest>
#include <QTimeZone>

using namespace Countdown;
using namespace Qt::StringLiterals;
using TestSupport::FixedClock;
using TestSupport::RecordingWindow;
using TestSupport::SettingsFor;
using TestSupport::WithAmPmGap;
using TestSupport::WorkedExample;

namespace {

// Drives RefreshWindow with set clocks and checks what a recording window receives: the date line,
// the figures counted down to the start of 2000, the timer period and the arrivals. The moments
// here lie just before, at and a year after that target. Data makes a round trip through text: the
// clock's moment is written in the locale's formats, that text is read back, and the figures are
// counted from what was read. Several tests therefore change only a format or the locale and watch
// the figures follow.
const QDateTime LastSecond({1999, 12, 31}, {23, 59, 59});
const QDateTime Target({2000, 1, 1}, {0, 0, 0});
const QDateTime YearAfter({2001, 1, 1}, {0, 0, 0});

// The digit zero of each script whose digits stand in `text`.
QSet<char32_t> DigitScripts(QStringView text)
{
    QSet<char32_t> zeros;
    // Taken as whole code points, since some scripts have their digits beyond 16 bits, where a
    // single QChar is only half a digit.
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isDigit(c))
            zeros.insert(c - char32_t(QChar::digitValue(c)));
    }
    return zeros;
}

// The ASCII letters of a shown text that neither the locale's words (its
// calendar's eras among them) nor the quoted text of its formats account
// for: format letters written as they stand.
QString StrayFormatLetters(QString text, const RegionalSettings &settings)
{
    const QLocale &locale = settings.locale;
    QStringList words{locale.amText(), locale.pmText()};
    for (int month = 1; month <= 12; ++month) {
        // Many languages inflect a month's name beside a day, as Polish does with "kwietnia" for
        // "kwiecień", so both forms have to be accounted for, long and short.
        for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
            words << locale.monthName(month, type) << locale.standaloneMonthName(month, type);
    }
    // Era words come into the date line only with another calendar; for Gregorian settings an era
    // in the text would be reported as stray.
    if (settings.calendar != CalendarName::Gregorian) {
        const detail::CalendarDates dates(settings.calendarLocale, settings.calendar);
        for (const auto &era : dates.EraWords())
            words << era.text;
    }
    for (const QString &format : {settings.shortDateFormat, settings.longTimeFormat}) {
        for (const detail::FormatToken &token : detail::TokeniseDateTimeFormat(format)) {
            if (token.quoted)
                words << token.text;
        }
    }
    // Longest first, so that a word holding another goes whole.
    std::sort(words.begin(), words.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &word : std::as_const(words)) {
        // Case is ignored, so that a word the text holds in capitals or small letters is still
        // taken out.
        if (!word.isEmpty())
            text.remove(word, Qt::CaseInsensitive);
    }
    QString stray;
    for (const QChar c : std::as_const(text)) {
        // Format letters are ASCII, such as d, M or H. Letters of other scripts are passed over,
        // even when no word above explains them.
        if (c.unicode() < 128 && c.isLetter())
            stray += c;
    }
    return stray;
}

} // namespace

// The class keeps no state: each test makes its own window, so texts and arrival counts start
// afresh.
class CountdownRefreshTest : public QObject {
    Q_OBJECT

private slots:
    // The first expected text is padded with zeros to twelve digits, the rest are not. Arrivals
    // are 0 while time is left and 1 from the target on, since each row refreshes its window once.
    void figures_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QStringList>("figures"); // lSeconds, then the five figure lines
        QTest::addColumn<int>("arrivals");
        QTest::newRow("worked example, comma")
            << WorkedExample << u"en_US"_s
            << QStringList{u"000,054,132,167"_s, u"54,132,167"_s, u"902,203"_s, u"15,037"_s, u"627"_s, u"21"_s} << 0;
        QTest::newRow("worked example, full stop")
            << WorkedExample << u"de_DE"_s
            << QStringList{u"000.054.132.167"_s, u"54.132.167"_s, u"902.203"_s, u"15.037"_s, u"627"_s, u"21"_s} << 0;
        QTest::newRow("worked example, blank groups")
            << WorkedExample << u"fr_FR"_s << QStringList{u"000\u202f054\u202f132\u202f167"_s,
                                                          u"54\u202f132\u202f167"_s,
                                                          u"902\u202f203"_s,
                                                          u"15\u202f037"_s,
                                                          u"627"_s,
                                                          u"21"_s}
            << 0;
        QTest::newRow("last second") << LastSecond << u"en_US"_s
                                     << QStringList{u"000,000,000,001"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s} << 0;
        QTest::newRow("last hour") << QDateTime({1999, 12, 31}, {23, 0, 0}) << u"en_US"_s
                                   << QStringList{u"000,000,003,600"_s, u"3,600"_s, u"60"_s, u"1"_s, u"1"_s, u"1"_s}
                                   << 0;
        QTest::newRow("the target") << Target << u"en_US"_s
                                    << QStringList{u"000,000,000,000"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s} << 1;
        QTest::newRow("a year after") << YearAfter << u"en_US"_s
                                      << QStringList{u"-000,031,622,400"_s, u"-31,622,400"_s, u"-527,040"_s,
                                                     u"-8,784"_s,           u"-366"_s,        u"-12"_s}
                                      << 1;
        // The German short date writes 2001 as "01". Read back as 1901 it would lie before the
        // target, giving positive figures and no arrival.
        QTest::newRow("two-digit year in the next century")
            << YearAfter << u"de_DE"_s
            << QStringList{u"-000.031.622.400"_s, u"-31.622.400"_s, u"-527.040"_s, u"-8.784"_s, u"-366"_s, u"-12"_s}
            << 1;
        QTest::newRow("Arabic-Indic digits")
            << WorkedExample << u"ar_EG"_s
            << QStringList{u"٠٠٠٬٠٥٤٬١٣٢٬١٦٧"_s, u"٥٤٬١٣٢٬١٦٧"_s, u"٩٠٢٬٢٠٣"_s, u"١٥٬٠٣٧"_s, u"٦٢٧"_s, u"٢١"_s} << 0;
        // The Arabic letter mark U+061C belongs to the locale's minus sign and stands before it,
        // ahead of the padding zeros too.
        QTest::newRow("Arabic-Indic digits, a year after")
            << YearAfter << u"ar_EG"_s
            << QStringList{u"\u061c-٠٠٠٬٠٣١٬٦٢٢٬٤٠٠"_s, u"\u061c-٣١٬٦٢٢٬٤٠٠"_s, u"\u061c-٥٢٧٬٠٤٠"_s,
                           u"\u061c-٨٬٧٨٤"_s,           u"\u061c-٣٦٦"_s,        u"\u061c-١٢"_s}
            << 1;
        QTest::newRow("minus sign, no-break space") << YearAfter << u"fi_FI"_s
                                                    << QStringList{u"\u2212000\u00a0031\u00a0622\u00a0400"_s,
                                                                   u"\u221231\u00a0622\u00a0400"_s,
                                                                   u"\u2212527\u00a0040"_s,
                                                                   u"\u22128\u00a0784"_s,
                                                                   u"\u2212366"_s,
                                                                   u"\u221212"_s}
                                                    << 1;
    }
    void figures()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, localeName);
        QFETCH(QStringList, figures);
        QFETCH(int, arrivals);
        RecordingWindow window;
        RefreshWindow(window, FixedClock(now), SettingsFor(localeName));
        QCOMPARE(window.Figures(), figures);
        QCOMPARE(window.arrivals, arrivals);
        // The same period is expected in every row, so reaching or passing the target must leave
        // it as it is.
        QCOMPARE(window.timerPeriod, 1000);
    }

    void writesTodayAndTargetFirst()
    {
        RecordingWindow window;
        RefreshWindow(window, FixedClock(WorkedExample), SettingsFor(u"en_US"_s));
        QCOMPARE(window.today, WithAmPmGap(u"4/14/98 11:17:13 AM"_s));
        // The target keeps a fixed form with a four-digit year and a 24-hour clock, whatever the
        // locale does to today's text.
        QCOMPARE(window.orlavoday, u"01/01/2000 00:00:00"_s);
        QCOMPARE(window.labels[u"lToday"_s], window.today);
        // The whole list is compared, so an extra or repeated write fails as well as a wrong
        // order. The outer parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(window.writeOrder,
                 (QStringList{u"lToday"_s, u"lSeconds"_s, u"sSeconds"_s, u"sMinutes"_s, u"sHours"_s, u"sDays"_s,
                              u"sMonths"_s}));
    }

    // The clock says 23:58:59, but the text "11:58 PM" reads back as 23:58:00. The figures follow
    // the text: 120 seconds to midnight, where the clock itself would give 61.
    void timeFormatWithoutSecondsCountsWholeMinutes()
    {
        RegionalSettings settings = SettingsFor(u"en_US"_s);
        settings.longTimeFormat = u"h:mm AP"_s;
        RecordingWindow window;
        RefreshWindow(window, FixedClock(QDateTime({1999, 12, 31}, {23, 58, 59})), settings);
        QCOMPARE(window.today, u"12/31/99 11:58 PM"_s);
        QCOMPARE(window.labels[u"sSeconds"_s], u"120"_s);
        QCOMPARE(window.labels[u"sMinutes"_s], u"2"_s);
    }

    void daylightSavingChangesNoFigure()
    {
        // The same wall-clock moment gives the same figures in a zone whose
        // clocks went back that night and in one without daylight saving.
        const QDateTime berlin({1999, 10, 31}, {4, 30}, QTimeZone("Europe/Berlin"));
        const QDateTime utc({1999, 10, 31}, {4, 30}, QTimeZone::utc());
        RecordingWindow inBerlin;
        RecordingWindow inUtc;
        RefreshWindow(inBerlin, FixedClock(berlin), SettingsFor(u"de_DE"_s));
        RefreshWindow(inUtc, FixedClock(utc), SettingsFor(u"de_DE"_s));
        QCOMPARE(inBerlin.Figures(), inUtc.Figures());
        // Equal figures could both be wrong, so one value is pinned: 62 days less the 4 full hours
        // gone by are 62 * 24 - 4 = 1484 hours.
        QCOMPARE(inBerlin.labels[u"sHours"_s], u"1.484"_s);
    }

    void clockIsSampledOnce()
    {
        // A clock that moves on between reads: date and time must come from
        // one sample, or midnight would pair the old date with the new time.
        QList<QDateTime> samples{QDateTime({1999, 12, 31}, {23, 59, 59, 999}), QDateTime({2000, 1, 1}, {0, 0})};
        int reads = 0;
        // Reads past the end of the list repeat the last sample, so a surplus read shows up in the
        // count below instead of running out of samples.
        const Clock movingClock = [&] { return samples.value(reads++, samples.last()); };
        RecordingWindow window;
        RefreshWindow(window, movingClock, SettingsFor(u"en_US"_s));
        QCOMPARE(reads, 1);
        // The milliseconds are dropped, leaving 23:59:59 and one second to go. The old date paired
        // with the new time would give 86400.
        QCOMPARE(window.labels[u"sSeconds"_s], u"1"_s);
    }

    void followsChangedSettings()
    {
        // One window through a change of formats, then of locale alone:
        // each refresh writes and reads by the settings it is given.
        const FixedClock clock(QDateTime({1998, 3, 14}, {11, 17, 13}));
        RecordingWindow window;
        RefreshWindow(window, clock, SettingsFor(u"en_US"_s));
        RegionalSettings named = SettingsFor(u"en_US"_s);
        named.shortDateFormat = u"d MMMM yyyy"_s;
        RefreshWindow(window, clock, named);
        QCOMPARE(window.today, WithAmPmGap(u"14 March 1998 11:17:13 AM"_s));
        // The formats stay those set above; only the words change. "März" can be read back only
        // with the month names of this refresh's locale, not with names kept from the one before.
        named.locale = QLocale(u"de_DE"_s);
        RefreshWindow(window, clock, named);
        QCOMPARE(window.today, WithAmPmGap(u"14 März 1998 11:17:13 AM"_s));
        QVERIFY2(window.unreadableText.isEmpty(), qPrintable(window.unreadableText));
        // March 1998 to January 2000 is 2 * 12 + 1 - 3 = 22 months, which shows that the German
        // text was read as March.
        QCOMPARE(window.labels[u"sMonths"_s], u"22"_s);
    }

    void unreadableTodayShowsNoFigures()
    {
        // A time format whose text cannot be read back: month names where
        // the date has no room for them.
        RegionalSettings settings = SettingsFor(u"en_US"_s);
        settings.longTimeFormat = u"HH:mm:ss MMMM"_s;
        settings.shortDateFormat = u"yyyy"_s;
        RecordingWindow window;
        RefreshWindow(window, FixedClock(WorkedExample), settings);
        // The date line is still written, and the same text is reported. The figures stay
        // unwritten rather than 0, because 0 is what the target itself shows, and that counts as
        // an arrival.
        QCOMPARE(window.unreadableText, window.today);
        QVERIFY(!window.labels.contains(u"lSeconds"_s));
        QCOMPARE(window.arrivals, 0);
    }

    // In every locale: one script of digits in the window, no format letter
    // written as it stands, and the arrival at the target and at once after
    // it, read from the figure as shown.
    void allLocales_data() { AddAllLocaleRows(); }
    void allLocales()
    {
        QFETCH(QLocale, locale);
        const RegionalSettings settings = RegionalSettings::FromLocale(locale);
        // One clock and one window serve all four moments below, so the arrivals add up from
        // refresh to refresh.
        FixedClock clock(WorkedExample);
        RecordingWindow window;
        RefreshWindow(window, clock, settings);
        QVERIFY2(window.unreadableText.isEmpty(), qPrintable(window.unreadableText));
        QCOMPARE(window.arrivals, 0);
        // Equal sets alone would still allow two scripts side by side in both texts; the size
        // check after it rules that out.
        QCOMPARE(DigitScripts(window.Figures().join(u' ')), DigitScripts(window.today));
        QCOMPARE(DigitScripts(window.today).size(), 1);
        const QString separator = locale.groupSeparator();
        QLocale ungrouped = locale; // each group of three whole, as the figure writes it
        ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
        // The groups of 54132167 are 54, 132 and 167. None after the first is below 100, so each
        // can be written as a plain number without padding.
        QCOMPARE(window.labels[u"sSeconds"_s],
                 ungrouped.toString(54) + separator + ungrouped.toString(132) + separator + ungrouped.toString(167));
        for (const QString &text : std::as_const(window.labels))
            QVERIFY2(StrayFormatLetters(text, settings).isEmpty(), qPrintable(text));

        clock.SetTo(LastSecond);
        RefreshWindow(window, clock, settings);
        QCOMPARE(window.arrivals, 0);
        clock.SetTo(Target);
        RefreshWindow(window, clock, settings);
        QCOMPARE(window.arrivals, 1);
        clock.SetTo(YearAfter);
        RefreshWindow(window, clock, settings);
        // A second arrival: the window is told at each refresh from the target on, not just at the
        // first.
        QCOMPARE(window.arrivals, 2);
        // Only the sign matters here. How much of the number is read depends on the separator: -31
        // with commas, but more where the groups are parted by a point.
        QVERIFY2(LeadingNumber(window.labels[u"sSeconds"_s]) < 0, qPrintable(window.labels[u"sSeconds"_s]));
    }
};

QTEST_GUILESS_MAIN(CountdownRefreshTest)
#include "tst_countdown_refresh.moc"
