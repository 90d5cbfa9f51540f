// Time of one tick in the window as the program makes it: the refresh writes
// the new texts, then the labels whose text changed are fitted and painted
// into the backing store, on Qt's offscreen platform. The refresh alone is
// refresh-benchmark's; what is more here is the labels' fitting and drawing.
#include "fmain.h"

#include <QApplication>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

class TickPaintBenchmark : public QObject {
    Q_OBJECT

private slots:
    void tick_data()
    {
        QTest::addColumn<QLocale>("locale");
        // Plain Latin; a separator and date characters from fallback fonts;
        // date lines wider than their label; Arabic script and digits.
        for (const QString &name : {u"en_US"_s, u"fr_FR"_s, u"ja_JP"_s, u"th_TH"_s, u"dz_BT"_s, u"ar_EG"_s})
            QTest::newRow(qPrintable(name)) << QLocale(name);
    }
    void tick()
    {
        QFETCH(QLocale, locale);
        auto now = std::make_shared<QDateTime>(QDate(1998, 4, 14), QTime(11, 17, 13));
        fMain window([now] { return *now; }, [locale] { return Countdown::RegionalSettings::FromLocale(locale); });
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QBENCHMARK {
            *now = now->addSecs(1);
            window.Form_Load();
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        }
    }
};

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TickPaintBenchmark benchmark;
    return QTest::qExec(&benchmark, argc, argv);
}

#include "tick_paint_benchmark.moc"
