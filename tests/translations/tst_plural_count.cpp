// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plural_count.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The count behind the headline's plural form: the figure itself where an int
// holds it, else a number that every plural rule puts in the figure's form.
class PluralCountTest : public QObject {
    Q_OBJECT

private slots:
    void count_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<int>("count");
        QTest::newRow("one") << u"000,000,000,001"_s << 1;
        QTest::newRow("grouped by dots") << u"000.000.051.082"_s << 51082;
        QTest::newRow("grouped by no-break spaces") << u"000\u00a0000\u00a0000\u00a0022"_s << 22;
        QTest::newRow("plain") << u"54128347"_s << 54128347;
        QTest::newRow("zero") << u"000,000,000,000"_s << 0;
        QTest::newRow("largest int") << u"2147483647"_s << 2147483647;
        // Beyond an int: the last six digits, above a million.
        QTest::newRow("just beyond an int") << u"2147483648"_s << 1483648;
        QTest::newRow("beyond, ending in 1") << u"999,999,000,001"_s << 1000001;
        QTest::newRow("beyond, ending in 11") << u"123,456,000,011"_s << 1000011;
        QTest::newRow("beyond, ending in 0") << u"5,000,000,000"_s << 1000000;
        QTest::newRow("Arabic-Indic digits") << u"\u0660\u0660\u0660\u066c\u0660\u0660\u0663"_s << 3;
        QTest::newRow("Persian digits beyond an int")
            << u"\u06f9\u06f9\u06f9\u066c\u06f9\u06f9\u06f9\u066c\u06f0\u06f0\u06f0\u066c\u06f1\u06f0\u06f2"_s
            << 1000102;
        QTest::newRow("Devanagari digits") << u"\u0967\u0968"_s << 12;
        QTest::newRow("minus sign") << u"-5"_s << 5;
    }
    void count()
    {
        QFETCH(QString, figure);
        QFETCH(int, count);
        QCOMPARE(PluralCount(figure), count);
    }
};

QTEST_APPLESS_MAIN(PluralCountTest)
#include "tst_plural_count.moc"
