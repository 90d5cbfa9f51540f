// Time of one countdown refresh, against a window that keeps nothing.
#include "countdown_refresh.h"

#include <QTest>
#include <QTimeZone>

using namespace Countdown;
using namespace Qt::StringLiterals;

namespace {

class NullWindow : public CountdownWindow {
public:
    void SetLabelText(QStringView, const QString &text) override { m_last = text; }
    QString LabelText(QStringView) const override { return m_last; }
    void SetTimerPeriod(int) override {}
    void AnnounceArrival() override {}
    void ReportUnreadableMoment(const QString &, const QString &) override {}

private:
    QString m_last;
};

} // namespace

class RefreshBenchmark : public QObject {
    Q_OBJECT

private slots:
    void refresh_data()
    {
        QTest::addColumn<QString>("localeName");
        for (const QString &name : {u"en_US"_s, u"de_DE"_s, u"ar_EG"_s})
            QTest::newRow(qPrintable(name)) << name;
    }
    void refresh()
    {
        QFETCH(QString, localeName);
        const QLocale locale(localeName);
        NullWindow window;
        QDateTime now({1998, 4, 14}, {11, 17, 13}, QTimeZone::utc());
        const Clock clock = [&now] { return now; };
        // As the program does: the settings are read afresh at every refresh.
        QBENCHMARK {
            now = now.addSecs(1);
            RefreshCountdown(window, clock, RegionalSettings::FromLocale(locale));
        }
    }
};

QTEST_GUILESS_MAIN(RefreshBenchmark)
#include "refresh_benchmark.moc"
