#include "figure_text.h"
#include "locale_settings.h"

#include <QTest>
#include <limits>

using namespace Countdown;
using namespace Qt::StringLiterals;

namespace {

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
        QTest::newRow("negative") << qint64(-5) << u","_s << u"-000,000,000,005"_s << u"-5"_s;
        QTest::newRow("a year after") << qint64(-31622400) << u","_s << u"-000,031,622,400"_s << u"-31,622,400"_s;
        QTest::newRow("no-break space") << qint64(1234567) << u"\u00a0"_s << u"000\u00a0001\u00a0234\u00a0567"_s
                                        << u"1\u00a0234\u00a0567"_s;
        QTest::newRow("narrow no-break space") << qint64(1000) << u"\u202f"_s << u"000\u202f000\u202f001\u202f000"_s
                                               << u"1\u202f000"_s;
        QTest::newRow("right single quote") << qint64(1000) << u"\u2019"_s << u"000\u2019000\u2019001\u2019000"_s
                                            << u"1\u2019000"_s;
        QTest::newRow("arabic separator") << qint64(1000) << u"\u066c"_s << u"000\u066c000\u066c001\u066c000"_s
                                          << u"1\u066c000"_s;
        QTest::newRow("beyond twelve digits") << qint64(4102444800123) << u","_s << u"4,102,444,800,123"_s
                                              << u"4,102,444,800,123"_s;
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

    void digitsAreAsciiInEveryScript()
    {
        // Arabic-Indic digits would make the figure read as 0.
        const RegionalSettings egypt = TestSupport::SettingsFor(u"ar_EG"_s);
        QCOMPARE(FormatFigure(54132167, FigurePattern, egypt), u"54\u066c132\u066c167"_s);
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("comma groups") << u"54,132,167"_s << 54.0;
        QTest::newRow("full-stop groups") << u"54.132.167"_s << 54.132;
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
        QTest::newRow("no number") << u"seconds till 2000"_s << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("sign alone") << u"-"_s << 0.0;
        QTest::newRow("native digits are no number") << u"٥٤"_s << 0.0;
        // Beyond a double's range, as strtod reads it.
        const QString huge = u"1"_s + QString(309, u'0');
        QTest::newRow("too large for a double") << huge << std::numeric_limits<double>::infinity();
        QTest::newRow("too large, negative") << u"-"_s + huge << -std::numeric_limits<double>::infinity();
        QTest::newRow("too small for a double") << u"0."_s + QString(400, u'0') + u"1"_s << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(LeadingNumber(text), number);
    }
};

QTEST_GUILESS_MAIN(FigureTextTest)
#include "tst_figure_text.moc"
