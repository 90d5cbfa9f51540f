// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Run under LC_TIME and LC_NUMERIC of two different locales (see
// CMakeLists.txt): the settings the program reads from the system.
#include "countdown_refresh.h"
#include "figure_text.h"
#include "fixed_clock.h"
#include "locale_calendar.h"
#include "recording_window.h"

#include <QTest>

using namespace Countdown;
using namespace Qt::StringLiterals;
using TestSupport::FixedClock;
using TestSupport::RecordingWindow;

namespace {

// The locale an environment variable such as LC_TIME=ar_EG.UTF-8 names.
QLocale LocaleOf(const char *variable)
{
    return QLocale(qEnvironmentVariable(variable).section(u'.', 0, 0));
}

} // namespace

class SystemSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(LocaleOf("LC_TIME") != LocaleOf("LC_NUMERIC"), "run with LC_TIME and LC_NUMERIC of two locales");
    }

    // Formats, words, calendar and the direction they read in from LC_TIME;
    // digits, grouping symbol and minus sign from LC_NUMERIC.
    void eachSettingFromItsCategory()
    {
        const QLocale time = LocaleOf("LC_TIME");
        const QLocale numeric = LocaleOf("LC_NUMERIC");
        const RegionalSettings settings = RegionalSettings::FromSystem();
        QCOMPARE(settings.calendar, DefaultCalendarOf(time.territory()));
        QCOMPARE(settings.calendarLocale, time);
        QCOMPARE(settings.shortDateFormat, time.dateFormat(QLocale::ShortFormat));
        QCOMPARE(settings.longTimeFormat, time.timeFormat(QLocale::LongFormat));
        QCOMPARE(settings.textDirection, time.textDirection());
        QCOMPARE(settings.groupSeparator, numeric.groupSeparator());
        QCOMPARE(settings.zeroDigit, numeric.zeroDigit());
        QCOMPARE(settings.negativeSign, numeric.negativeSign());
    }

    // The window shows one script of digits, and the arrival comes at the
    // target and at once after it, whatever the two locales write.
    void arrival_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("arrivals");
        QTest::addColumn<int>("sign"); // of the seconds figure as read back
        QTest::newRow("last second") << QDateTime({1999, 12, 31}, {23, 59, 59}) << 0 << 1;
        QTest::newRow("the target") << QDateTime({2000, 1, 1}, {0, 0}) << 1 << 0;
        QTest::newRow("a year after") << QDateTime({2001, 1, 1}, {0, 0}) << 1 << -1;
    }
    void arrival()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, arrivals);
        QFETCH(int, sign);
        RecordingWindow window;
        RefreshWindow(window, FixedClock(now), RegionalSettings::FromSystem());
        QVERIFY2(window.unreadableText.isEmpty(), qPrintable(window.unreadableText));
        QCOMPARE(window.arrivals, arrivals);
        const double seconds = LeadingNumber(window.LabelText(LabelName::sSeconds));
        QCOMPARE((seconds > 0) - (seconds < 0), sign);
        // Qt writes the date line in LC_NUMERIC's digits, in every calendar,
        // and so do the figures.
        const QLocale numeric = LocaleOf("LC_NUMERIC");
        for (const QString &text : std::as_const(window.labels)) {
            for (const char32_t c : text.toUcs4()) {
                if (QChar::isDigit(c))
                    QCOMPARE(QString::fromUcs4(&c, 1), numeric.toString(QChar::digitValue(c)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(SystemSettingsTest)
#include "tst_system_settings.moc"
