// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Time of one tick in the window as the program makes it: the refresh writes
// the new texts, then the labels whose text changed are fitted and painted
// into the backing store, on Qt's offscreen platform. The refresh alone is
// refresh-benchmark's; what is more here is the labels' fitting and drawing.
// And the time of one label's new text, fitted and painted, alone.
#include "fmain.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

class TickPaintBenchmark : public QObject {
    Q_OBJECT

private slots:
    void tick_data()
    {
        QTest::addColumn<QLocale>("locale");
        for (const QString &name : Locales)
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

    void label_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("label");
        for (const QString &name : Locales) {
            for (const QString &label : {u"lToday"_s, u"lSeconds"_s})
                QTest::newRow(qPrintable(name + u' ' + label)) << QLocale(name) << label;
        }
    }
    void label()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, label);
        auto now = std::make_shared<QDateTime>(QDate(1998, 4, 14), QTime(11, 17, 13));
        fMain window([now] { return *now; }, [locale] { return Countdown::RegionalSettings::FromLocale(locale); });
        QLabel *changing = window.findChild<QLabel *>(label);
        // A minute of the label's texts, written again and again.
        QStringList texts;
        for (int second = 0; second < 60; ++second) {
            *now = now->addSecs(1);
            window.Form_Load();
            texts << changing->text();
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        qsizetype next = 0;
        QBENCHMARK {
            changing->setText(texts[next++ % texts.size()]);
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        }
    }

private:
    // Plain Latin; a separator and date characters from fallback fonts;
    // date lines wider than their label; Arabic script and digits.
    const QStringList Locales{u"en_US"_s, u"fr_FR"_s, u"ja_JP"_s, u"th_TH"_s, u"dz_BT"_s, u"ar_EG"_s};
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
