// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "all_locales.h"
#include "figure_text.h"
#include "locale_settings.h"

#include <QTest>
#include <limits>

using namespace Countdown;
using namespace Qt::StringLiterals;

namespace {

// Checks the figures in both directions: FormatFigure turns a count into text with a pattern and a
// locale's digits, sign and group separator, while LeadingNumber and SpokenFigure turn such text
// back into a number or a plain reading. The first tests vary one thing at a time, the separator
// on top of the C locale and then the locale, against texts written out in full. The all-locales
// test builds its expectation from QLocale and feeds the formatted text to both readers. The last
// test gives LeadingNumber texts of its own, with blanks, marks and values out of range.
RegionalSettings WithSeparator(const QString &separator)
{
    RegionalSettings settings = RegionalSettings::FromLocale(QLocale::c());
    settings.groupSeparator = separator;
    return settings;
}

} // namespace

class FigureTextTest : public QObject {
    Q_OBJECT

private slots:
    // Each value is written twice: the headline fills up to twelve digits with zeros in groups of
    // three, the figure has no padding. 3600 becomes "000,000,003,600" and "3,600".
    void formatFigure_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("figure");
        QTest::newRow("zero") << qint64(0) << u","_s << u"000,000,000,000"_s << u"0"_s;
        QTest::newRow("one") << qint64(1) << u","_s << u"000,000,000,001"_s << u"1"_s;
        QTest::newRow("one hour, comma") << qint64(3600) << u","_s << u"000,000,003,600"_s << u"3,600"_s;
        QTest::newRow("one hour, full stop") << qint64(3600) << u"."_s << u"000.000.003.600"_s << u"3.600"_s;
        QTest::newRow("three digits, no group") << qint64(627) << u","_s << u"000,000,000,627"_s << u"627"_s;
        QTest::newRow("worked example") << qint64(54132167) << u","_s << u"000,054,132,167"_s << u"54,132,167"_s;
        // The sign goes in front of the padding, not in front of the first digit that counts.
        QTest::newRow("negative") << qint64(-5) << u","_s << u"-000,000,000,005"_s << u"-5"_s;
        QTest::newRow("a year after") << qint64(-31622400) << u","_s << u"-000,031,622,400"_s << u"-31,622,400"_s;
        QTest::newRow("no-break space") << qint64(1234567) << u"\u00a0"_s << u"000\u00a0001\u00a0234\u00a0567"_s
                                        << u"1\u00a0234\u00a0567"_s;
        QTest::newRow("narrow no-break space")
            << qint64(1000) << u"\u202f"_s << u"000\u202f000\u202f001\u202f000"_s << u"1\u202f000"_s;
        QTest::newRow("right single quote")
            << qint64(1000) << u"\u2019"_s << u"000\u2019000\u2019001\u2019000"_s << u"1\u2019000"_s;
        QTest::newRow("arabic separator")
            << qint64(1000) << u"\u066c"_s << u"000\u066c000\u066c001\u066c000"_s << u"1\u066c000"_s;
        // Twelve digits are a minimum width. Thirteen are written in full, so headline and figure
        // are the same.
        QTest::newRow("beyond twelve digits")
            << qint64(4102444800123) << u","_s << u"4,102,444,800,123"_s << u"4,102,444,800,123"_s;
        // The magnitude 9223372036854775808 does not fit into a qint64, so the digits cannot be
        // had by simply negating the value.
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << u","_s
                                       << u"-9,223,372,036,854,775,808"_s << u"-9,223,372,036,854,775,808"_s;
    }
    void formatFigure()
    {
        QFETCH(qint64, value);
        QFETCH(QString, separator);
        QFETCH(QString, headline);
        QFETCH(QString, figure);
        QCOMPARE(FormatFigure(value, HeadlinePattern, WithSeparator(separator)), headline);
        QCOMPARE(FormatFigure(value, FigurePattern, WithSeparator(separator)), figure);
    }

    // The digits and minus sign of the locale, as QLocale::toString writes
    // them, with the locales' marks around the sign and digits beyond 16 bits.
    void localeDigits_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("figure");
        QTest::newRow("ar_EG") << u"ar_EG"_s << qint64(54132167) << u"٠٠٠٬٠٥٤٬١٣٢٬١٦٧"_s << u"٥٤٬١٣٢٬١٦٧"_s;
        QTest::newRow("ar_EG negative") << u"ar_EG"_s << qint64(-5) << u"\u061c-٠٠٠٬٠٠٠٬٠٠٠٬٠٠٥"_s << u"\u061c-٥"_s;
        // The whole sign of the locale, mark U+200E and minus U+2212, precedes the padding. In the
        // next row a mark follows the minus sign as well and has to stay between sign and digits.
        QTest::newRow("fa_IR negative") << u"fa_IR"_s << qint64(-3600) << u"\u200e\u2212۰۰۰٬۰۰۰٬۰۰۳٬۶۰۰"_s
                                        << u"\u200e\u2212۳٬۶۰۰"_s;
        QTest::newRow("ks_IN negative") << u"ks_IN"_s << qint64(-1) << u"\u200e-\u200e۰۰۰٬۰۰۰٬۰۰۰٬۰۰۱"_s
                                        << u"\u200e-\u200e۱"_s;
        QTest::newRow("fi_FI negative") << u"fi_FI"_s << qint64(-1000) << u"\u2212000\u00a0000\u00a0001\u00a0000"_s
                                        << u"\u22121\u00a0000"_s;
        QTest::newRow("bn_BD") << u"bn_BD"_s << qint64(627) << u"০০০,০০০,০০০,৬২৭"_s << u"৬২৭"_s;
        QTest::newRow("dz_BT") << u"dz_BT"_s << qint64(1000) << u"༠༠༠,༠༠༠,༠༠༡,༠༠༠"_s << u"༡,༠༠༠"_s;
        // Each of these digits takes two UTF-16 units: 21 has two digits but four units. Padding
        // and grouping have to count digits, or a separator would land inside one.
        QTest::newRow("ccp_BD, beyond 16 bits") << u"ccp_BD"_s << qint64(21) << u"𑄶𑄶𑄶,𑄶𑄶𑄶,𑄶𑄶𑄶,𑄶𑄸𑄷"_s << u"𑄸𑄷"_s;
        QTest::newRow("ff_Adlm_GN") << u"ff_Adlm_GN"_s << qint64(1000)
                                    << u"𞥐𞥐𞥐⹁𞥐𞥐𞥐⹁𞥐𞥐𞥑⹁𞥐𞥐𞥐"_s
                                    << u"𞥑⹁𞥐𞥐𞥐"_s;
    }
    void localeDigits()
    {
        QFETCH(QString, localeName);
        QFETCH(qint64, value);
        QFETCH(QString, headline);
        QFETCH(QString, figure);
        const RegionalSettings settings = TestSupport::SettingsFor(localeName);
        QCOMPARE(FormatFigure(value, HeadlinePattern, settings), headline);
        QCOMPARE(FormatFigure(value, FigurePattern, settings), figure);
    }

    // In every locale a figure is written as QLocale writes each of its groups,
    // and reads back with its sign: the arrival test needs no more.
    void allLocales_data() { AddAllLocaleRows(); }
    void allLocales()
    {
        QFETCH(QLocale, locale);
        const RegionalSettings settings = RegionalSettings::FromLocale(locale);
        const QString separator = locale.groupSeparator();
        // Each group of three written whole: a locale whose own groups are
        // smaller (tok_001 groups 132 as 1 32) must not split it again.
        QLocale ungrouped = locale;
        ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
        // The headline's padding has to be the locale's own zero. Four are needed: a whole group
        // of three, and one to fill 54 up to 054.
        const QString zero = ungrouped.toString(0);
        QCOMPARE(FormatFigure(54132167, HeadlinePattern, settings),
                 zero + zero + zero + separator + zero + ungrouped.toString(54) + separator + ungrouped.toString(132)
                     + separator + ungrouped.toString(167));
        // The sign comes with the first group, as toString(-31) brings the locale's minus and its
        // marks. The later groups, 622 and 400, have three digits each and need no padding.
        QCOMPARE(FormatFigure(-31622400, FigurePattern, settings),
                 ungrouped.toString(-31) + separator + ungrouped.toString(622) + separator + ungrouped.toString(400));
        // What a voice reads: the number as the locale writes it without groups.
        for (const qint64 value : {qint64(54132167), qint64(1000), qint64(1), qint64(0), qint64(-31622400)}) {
            // The padding must go without taking digits that count: 000,000,001,000 is spoken as
            // 1000, and a headline of nothing but zeros still as 0.
            QCOMPARE(SpokenFigure(FormatFigure(value, HeadlinePattern, settings)), ungrouped.toString(value));
            QCOMPARE(SpokenFigure(FormatFigure(value, FigurePattern, settings)), ungrouped.toString(value));
        }
        // Up to 999 there is one group and no separator, so the exact value must come back in
        // every locale.
        for (const qint64 value : {qint64(1), qint64(999), qint64(0), qint64(-1), qint64(-999)})
            QCOMPARE(LeadingNumber(FormatFigure(value, FigurePattern, settings)), double(value));
        // With a separator the result depends on the locale: 54132167 reads as 54 with commas and
        // as 54.132 with full stops. What holds everywhere is that a positive figure stays at or
        // above 1, and a negative one, below, at or under -1, so neither can pass for zero.
        for (const qint64 value : {qint64(1000), qint64(54132167), qint64(std::numeric_limits<qint32>::max())})
            QVERIFY(LeadingNumber(FormatFigure(value, FigurePattern, settings)) >= 1);
        for (const qint64 value : {qint64(-1000), qint64(-31622400), qint64(std::numeric_limits<qint32>::min())})
            QVERIFY(LeadingNumber(FormatFigure(value, FigurePattern, settings)) <= -1);
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("comma groups") << u"54,132,167"_s << 54.0;
        // The first full stop is taken as a decimal point, the second ends the number.
        QTest::newRow("full-stop groups") << u"54.132.167"_s << 54.132;
        // Blanks are skipped even between digits, so the groups run together into the whole
        // number. A no-break space, two rows on, ends it instead.
        QTest::newRow("blank groups are skipped") << u"54 132 167"_s << 54132167.0;
        QTest::newRow("tabs and line feeds too") << u"\t5\n4 x"_s << 54.0;
        QTest::newRow("no-break space is no blank") << u"54\u00a0132"_s << 54.0;
        QTest::newRow("apostrophe") << u"54'132"_s << 54.0;
        QTest::newRow("zero") << u"0"_s << 0.0;
        QTest::newRow("negative") << u"-5"_s << -5.0;
        QTest::newRow("negative groups") << u"-31,622,400"_s << -31.0;
        QTest::newRow("blanks around the sign") << u"  - 7"_s << -7.0;
        QTest::newRow("plus sign") << u"+12"_s << 12.0;
        QTest::newRow("leading point") << u".5"_s << 0.5;
        // Text without a number gives 0, the same as a written zero; the result alone cannot tell
        // the two apart.
        QTest::newRow("no number") << u"seconds till 2000"_s << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("sign alone") << u"-"_s << 0.0;
        QTest::newRow("Arabic-Indic digits") << u"٥٤"_s << 54.0;
        QTest::newRow("Arabic separator stops like an apostrophe") << u"٥٤٬١٣٢"_s << 54.0;
        QTest::newRow("Arabic negative, mark before the sign") << u"\u061c-٣١٬٦٢٢"_s << -31.0;
        QTest::newRow("Persian minus sign") << u"\u200e\u2212۳٬۶۰۰"_s << -3.0;
        QTest::newRow("marks on both sides of the sign") << u"\u200e-\u200e۱"_s << -1.0;
        QTest::newRow("minus sign") << u"\u22121\u00a0000"_s << -1.0;
        QTest::newRow("digits beyond 16 bits") << u"𑄸𑄷"_s << 21.0;
        // Digits count by value, whatever their script: an ASCII 5, an Arabic-Indic 4 and, after
        // the point, a Persian 3.
        QTest::newRow("scripts mixed") << u"5٤.۳"_s << 54.3;
        // Marks are passed over around the sign, but once a digit has been read they end the
        // number.
        QTest::newRow("a mark after a digit stops") << u"5\u200e4"_s << 5.0;
        QTest::newRow("a mark alone") << u"\u200f"_s << 0.0;
        // Unicode gives this character the digit value 2 but does not class it as a decimal digit,
        // so testing the value alone would let it in.
        QTest::newRow("superscript two is no digit") << u"\u00b2"_s << 0.0;
        // Beyond a double's range, as strtod reads it.
        const QString huge = u"1"_s + QString(309, u'0');
        // A 1 with 309 zeros is 1e309, beyond the largest double of about 1.8e308. The result
        // keeps its sign as an infinity, so a huge figure still falls on the right side of zero.
        QTest::newRow("too large for a double") << huge << std::numeric_limits<double>::infinity();
        QTest::newRow("too large, negative") << u"-"_s + huge << -std::numeric_limits<double>::infinity();
        // 1e-401 lies below the smallest double above zero, about 4.9e-324, and becomes 0.
        QTest::newRow("too small for a double") << u"0."_s + QString(400, u'0') + u"1"_s << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        // QCOMPARE grants doubles a small relative error, so 54.132 need not match to the last
        // bit. Against an expected 0 that error shrinks to nothing.
        QCOMPARE(LeadingNumber(text), number);
    }
};

QTEST_GUILESS_MAIN(FigureTextTest)
#include "tst_figure_text.moc"
