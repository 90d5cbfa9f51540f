#include "all_locales.h"
#include "countdown_refresh.h"
#include "fixed_clock.h"
#include "locale_settings.h"

#include <QTest>
#include <QTimeZone>

using namespace Countdown;
using namespace Qt::StringLiterals;
using TestSupport::FixedClock;
using TestSupport::SettingsFor;
using TestSupport::WorkedExample;

namespace {

// Records what a refresh does to the window.
class RecordingWindow : public CountdownWindow {
public:
    QList<QString> writeOrder;
    QHash<QString, QString> labels;
    int timerPeriod = 0;
    int arrivals = 0;
    QString unreadableText;

    void SetLabelText(QStringView labelName, const QString &text) override
    {
        writeOrder.append(labelName.toString());
        labels.insert(labelName.toString(), text);
    }
    QString LabelText(QStringView labelName) const override { return labels.value(labelName.toString()); }
    void SetTimerPeriod(int milliseconds) override { timerPeriod = milliseconds; }
    void AnnounceArrival() override { ++arrivals; }
    void ReportUnreadableMoment(const QString &text, const QString &) override { unreadableText = text; }

    QStringList Figures() const
    {
        return {labels[u"lSeconds"_s], labels[u"sSeconds"_s], labels[u"sMinutes"_s], labels[u"sHours"_s],
                labels[u"sDays"_s], labels[u"sMonths"_s]};
    }
};

} // namespace

class CountdownRefreshTest : public QObject {
    Q_OBJECT

private slots:
    void figures_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QStringList>("figures");  // lSeconds, then the five figure lines
        QTest::addColumn<int>("arrivals");
        QTest::newRow("worked example, comma") << WorkedExample << u"en_US"_s
            << QStringList{u"000,054,132,167"_s, u"54,132,167"_s, u"902,203"_s, u"15,037"_s, u"627"_s, u"21"_s}
            << 0;
        QTest::newRow("worked example, full stop") << WorkedExample << u"de_DE"_s
            << QStringList{u"000.054.132.167"_s, u"54.132.167"_s, u"902.203"_s, u"15.037"_s, u"627"_s, u"21"_s}
            << 0;
        QTest::newRow("worked example, blank groups") << WorkedExample << u"fr_FR"_s
            << QStringList{u"000\u202f054\u202f132\u202f167"_s, u"54\u202f132\u202f167"_s, u"902\u202f203"_s,
                           u"15\u202f037"_s, u"627"_s, u"21"_s}
            << 0;
        QTest::newRow("last second") << QDateTime({1999, 12, 31}, {23, 59, 59}) << u"en_US"_s
            << QStringList{u"000,000,000,001"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s} << 0;
        QTest::newRow("last hour") << QDateTime({1999, 12, 31}, {23, 0, 0}) << u"en_US"_s
            << QStringList{u"000,000,003,600"_s, u"3,600"_s, u"60"_s, u"1"_s, u"1"_s, u"1"_s} << 0;
        QTest::newRow("the target") << QDateTime({2000, 1, 1}, {0, 0, 0}) << u"en_US"_s
            << QStringList{u"000,000,000,000"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s} << 1;
        QTest::newRow("a year after") << QDateTime({2001, 1, 1}, {0, 0, 0}) << u"en_US"_s
            << QStringList{u"-000,031,622,400"_s, u"-31,622,400"_s, u"-527,040"_s, u"-8,784"_s, u"-366"_s,
                           u"-12"_s}
            << 1;
        QTest::newRow("two-digit year in the next century") << QDateTime({2001, 1, 1}, {0, 0, 0}) << u"de_DE"_s
            << QStringList{u"-000.031.622.400"_s, u"-31.622.400"_s, u"-527.040"_s, u"-8.784"_s, u"-366"_s,
                           u"-12"_s}
            << 1;
        QTest::newRow("Arabic-Indic digits") << WorkedExample << u"ar_EG"_s
            << QStringList{u"000\u066c054\u066c132\u066c167"_s, u"54\u066c132\u066c167"_s, u"902\u066c203"_s,
                           u"15\u066c037"_s, u"627"_s, u"21"_s}
            << 0;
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
        QCOMPARE(window.timerPeriod, 1000);
    }

    void writesTodayAndTargetFirst()
    {
        RecordingWindow window;
        RefreshWindow(window, FixedClock(WorkedExample), SettingsFor(u"en_US"_s));
        QCOMPARE(window.today, u"4/14/98 11:17:13 AM"_s);
        QCOMPARE(window.orlavoday, u"01/01/2000 00:00:00"_s);
        QCOMPARE(window.labels[u"lToday"_s], window.today);
        QCOMPARE(window.writeOrder, (QStringList{u"lToday"_s, u"lSeconds"_s, u"sSeconds"_s, u"sMinutes"_s,
                                                 u"sHours"_s, u"sDays"_s, u"sMonths"_s}));
    }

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
        QCOMPARE(inBerlin.labels[u"sHours"_s], u"1.484"_s);
    }

    void clockIsSampledOnce()
    {
        // A clock that moves on between reads: date and time must come from
        // one sample, or midnight would pair the old date with the new time.
        QList<QDateTime> samples{QDateTime({1999, 12, 31}, {23, 59, 59, 999}), QDateTime({2000, 1, 1}, {0, 0})};
        int reads = 0;
        const Clock movingClock = [&] { return samples.value(reads++, samples.last()); };
        RecordingWindow window;
        RefreshWindow(window, movingClock, SettingsFor(u"en_US"_s));
        QCOMPARE(reads, 1);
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
        QCOMPARE(window.today, u"14 March 1998 11:17:13 AM"_s);
        named.locale = QLocale(u"de_DE"_s);
        RefreshWindow(window, clock, named);
        QCOMPARE(window.today, u"14 März 1998 11:17:13 AM"_s);
        QVERIFY2(window.unreadableText.isEmpty(), qPrintable(window.unreadableText));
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
        QCOMPARE(window.unreadableText, window.today);
        QVERIFY(!window.labels.contains(u"lSeconds"_s));
        QCOMPARE(window.arrivals, 0);
    }

    // In every locale the worked example counts on and starts no arrival.
    void allLocales_data() { AddAllLocaleRows(); }
    void allLocales()
    {
        QFETCH(QLocale, locale);
        RecordingWindow window;
        RefreshWindow(window, FixedClock(WorkedExample), RegionalSettings::FromLocale(locale));
        QVERIFY2(window.unreadableText.isEmpty(), qPrintable(window.unreadableText));
        QCOMPARE(window.arrivals, 0);
        const QString separator = locale.groupSeparator();
        QCOMPARE(window.labels[u"sSeconds"_s], u"54"_s + separator + u"132"_s + separator + u"167"_s);
    }
};

QTEST_GUILESS_MAIN(CountdownRefreshTest)
#include "tst_countdown_refresh.moc"
