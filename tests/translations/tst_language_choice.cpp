// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixed_clock.h"
#include "locale_settings.h"
#include "moment_text.h"

#include <QProcess>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// What show_texts prints: each name with its texts in order.
using Texts = QMultiMap<QString, QString>;

// In the order show_texts prints its caption lines (Label1 at 0, 1, 2, 5, 3, 4), since choice()
// compares the list as a whole.
const QStringList EnglishCaptions{u"Today:"_s, u"Seconds:"_s, u"Minutes:"_s, u"Hours:"_s, u"Days:"_s, u"Months:"_s};

// The texts the window and the About message show with no environment of
// the user's but `settings` ("LANG=de_DE.UTF-8").
QMap<QString, QStringList> TextsUnder(const QStringList &settings)
{
    // Starts from the full environment, so that whatever else the child needs to run stays set;
    // just the variables that choose a language or a format are taken out.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() returns a list of its own, so removing from the environment inside the loop does not
    // disturb the iteration.
    for (const QString &variable : environment.keys()) {
        if (variable == u"LANGUAGE" || variable == u"LANG" || variable.startsWith(u"LC_"))
            environment.remove(variable);
    }
    // Splits at the first "=" and leaves later ones in the value: "LANG=de_DE.UTF-8" sets LANG to
    // "de_DE.UTF-8".
    for (const QString &setting : settings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    // The offscreen platform lets the child make its window without a display; it is set last, so
    // it replaces an inherited choice.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SHOW_TEXTS), {});
    // A program that does not start, takes over 20 seconds or reports an error gives an empty map,
    // which choice() tells apart from wrong texts.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    QMap<QString, QStringList> texts;
    // Repeated names collect in printed order, so six "caption=" lines become one list of six. A
    // line such as "language=" still adds one empty text, which is what a row expecting English
    // compares with.
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        texts[line.section(u'=', 0, 0)] << line.section(u'=', 1);
    return texts;
}

// `source` in the program's translation into `language`, as it is built.
QString Translated(const QString &language, const char *context, const char *source)
{
    // Expected texts come from the built translation itself, so rewording a translation needs no
    // change here. Where none loads, the text returned names the language and so shows up in the
    // failed comparison.
    QTranslator translator;
    if (!translator.load(u":/i18n/orlavo-counter_"_s + language))
        return u"(no translation for %1)"_s.arg(language);
    const QString text = translator.translate(context, source);
    // An untranslated message comes back empty from the translator, and tr() would then show the
    // source text, so that is what is expected.
    return text.isEmpty() ? QString::fromLatin1(source) : text;
}

// The first of `names` that is shipped, or empty for the English texts:
// the choice for a language whose translation may not be shipped yet.
QString FirstShipped(const QStringList &names)
{
    const QStringList shipped = QString::fromLatin1(ORLAVO_LANGUAGES).split(u',');
    for (const QString &name : names) {
        if (shipped.contains(name))
            return name;
    }
    return {};
}

// The worked example's date and time as the program writes them in the
// formats of `locale`: the Qt and ICU at hand decide the text.
QString TodayIn(const QLocale &locale)
{
    const Countdown::MomentReader reader(Countdown::RegionalSettings::FromLocale(locale));
    return reader.MomentText(TestSupport::WorkedExample.date(), TestSupport::WorkedExample.time());
}

QString TodayIn(const QString &localeName)
{
    return TodayIn(QLocale(localeName));
}

} // namespace

// The language of the texts is chosen as desktop programs choose it, the
// formats go on following the regional settings of their own.
class LanguageChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("language"); // empty: the English texts
        QTest::addColumn<QString>("today");    // the formats the date and time are in
        const QString german = TodayIn(u"de_DE"_s);
        const QString american = TodayIn(u"en_US"_s);
        const QString plainC = TodayIn(QLocale::c());
        QTest::newRow("LANG") << QStringList{u"LANG=de_DE.UTF-8"_s} << u"de"_s << german;
        QTest::newRow("LANG, a country of its own")
            << QStringList{u"LANG=de_AT.UTF-8"_s} << u"de"_s << TodayIn(u"de_AT"_s);
        QTest::newRow("LC_MESSAGES=C: German formats, English words")
            << QStringList{u"LANG=de_DE.UTF-8"_s, u"LC_MESSAGES=C"_s} << QString() << german;
        QTest::newRow("LC_MESSAGES: American formats, German words")
            << QStringList{u"LANG=en_US.UTF-8"_s, u"LC_MESSAGES=de_DE.UTF-8"_s} << u"de"_s << american;
        QTest::newRow("LC_ALL over LANG and LC_MESSAGES")
            << QStringList{u"LC_ALL=de_DE.UTF-8"_s, u"LC_MESSAGES=fr_FR.UTF-8"_s, u"LANG=fr_FR.UTF-8"_s} << u"de"_s
            << german;
        QTest::newRow("LANGUAGE over LANG")
            << QStringList{u"LANGUAGE=fr:de"_s, u"LANG=de_DE.UTF-8"_s} << u"fr"_s << german;
        QTest::newRow("LANGUAGE: the first translated one")
            << QStringList{u"LANGUAGE=cy:de"_s, u"LANG=de_DE.UTF-8"_s} << u"de"_s << german;
        // gettext passes over a language it has no catalogue of: a name of no
        // known language does not end the search, as Qt's C for it would.
        QTest::newRow("LANGUAGE: an unknown code skipped")
            << QStringList{u"LANGUAGE=xx:de"_s, u"LANG=de_DE.UTF-8"_s} << u"de"_s << german;
        QTest::newRow("LANGUAGE: Klingon skipped")
            << QStringList{u"LANGUAGE=tlh:de"_s, u"LANG=de_DE.UTF-8"_s} << u"de"_s << german;
        QTest::newRow("LANGUAGE: an empty entry skipped")
            << QStringList{u"LANGUAGE=:fr"_s, u"LANG=de_DE.UTF-8"_s} << u"fr"_s << german;
        QTest::newRow("LANGUAGE: only unknown codes")
            << QStringList{u"LANGUAGE=xx_YY"_s, u"LANG=de_DE.UTF-8"_s} << QString() << german;
        QTest::newRow("LANGUAGE: C ends the search")
            << QStringList{u"LANGUAGE=C:de"_s, u"LANG=de_DE.UTF-8"_s} << QString() << german;
        QTest::newRow("LANGUAGE: English before a translation")
            << QStringList{u"LANGUAGE=en_GB:de"_s, u"LANG=de_DE.UTF-8"_s} << QString() << german;
        QTest::newRow("LANGUAGE ignored under LC_ALL=C")
            << QStringList{u"LANGUAGE=de"_s, u"LC_ALL=C"_s} << QString() << plainC;
        QTest::newRow("LANGUAGE ignored under LANG=C.UTF-8")
            << QStringList{u"LANGUAGE=de"_s, u"LANG=C.UTF-8"_s} << QString() << plainC;
        QTest::newRow("POSIX") << QStringList{u"LC_ALL=POSIX"_s} << QString() << plainC;
        QTest::newRow("nothing set") << QStringList{} << QString() << plainC;
        QTest::newRow("English") << QStringList{u"LANG=en_US.UTF-8"_s} << QString() << american;
        QTest::newRow("a language without a translation")
            << QStringList{u"LANG=cy_GB.UTF-8"_s} << QString() << QString();
        QTest::newRow("Brazilian Portuguese")
            << QStringList{u"LANG=pt_BR.UTF-8"_s} << u"pt_BR"_s << TodayIn(u"pt_BR"_s);
        QTest::newRow("European Portuguese") << QStringList{u"LANG=pt_PT.UTF-8"_s} << u"pt_PT"_s << TodayIn(u"pt_PT"_s);
        QTest::newRow("traditional Chinese") << QStringList{u"LANG=zh_TW.UTF-8"_s} << u"zh_TW"_s << TodayIn(u"zh_TW"_s);
        QTest::newRow("simplified Chinese") << QStringList{u"LANG=zh_CN.UTF-8"_s} << u"zh_CN"_s << TodayIn(u"zh_CN"_s);
        // A region or script without a translation of its own reads that of
        // the nearest one: CLDR's parent locales.
        QTest::newRow("Portuguese of Angola")
            << QStringList{u"LANG=pt_AO.UTF-8"_s} << u"pt_PT"_s << TodayIn(u"pt_AO"_s);
        QTest::newRow("Portuguese of Mozambique") << QStringList{u"LANG=pt_MZ.UTF-8"_s} << u"pt_PT"_s << QString();
        QTest::newRow("Portuguese by LANGUAGE, before Brazil's")
            << QStringList{u"LANGUAGE=pt_AO:pt_BR"_s, u"LANG=de_DE.UTF-8"_s} << u"pt_PT"_s << german;
        QTest::newRow("Portuguese, no region")
            << QStringList{u"LANGUAGE=pt"_s, u"LANG=de_DE.UTF-8"_s} << u"pt_BR"_s << german;
        QTest::newRow("Chinese of Hong Kong") << QStringList{u"LANG=zh_HK.UTF-8"_s} << u"zh_TW"_s << QString();
        QTest::newRow("Chinese of Macao") << QStringList{u"LANG=zh_MO.UTF-8"_s} << u"zh_TW"_s << QString();
        QTest::newRow("Chinese of Singapore") << QStringList{u"LANG=zh_SG.UTF-8"_s} << u"zh_CN"_s << QString();
        QTest::newRow("traditional Chinese by script")
            << QStringList{u"LANGUAGE=zh_Hant"_s, u"LANG=de_DE.UTF-8"_s} << u"zh_TW"_s << german;
        // Nynorsk has a translation of its own. Readers of a language
        // without one, such as Northern Sami, list Bokmål themselves, as
        // gettext has them do: never a neighbour's translation unasked.
        QTest::newRow("Nynorsk") << QStringList{u"LANG=nn_NO.UTF-8"_s} << u"nn"_s << QString();
        QTest::newRow("Nynorsk before Bokmål")
            << QStringList{u"LANGUAGE=nn:nb"_s, u"LANG=nn_NO.UTF-8"_s} << u"nn"_s << QString();
        QTest::newRow("Bokmål before Nynorsk")
            << QStringList{u"LANGUAGE=nb:nn"_s, u"LANG=nn_NO.UTF-8"_s} << u"nb"_s << QString();
        QTest::newRow("Northern Sami") << QStringList{u"LANG=se_NO.UTF-8"_s} << QString() << QString();
        QTest::newRow("Northern Sami, then Bokmål")
            << QStringList{u"LANGUAGE=se:nb"_s, u"LANG=se_NO.UTF-8"_s} << u"nb"_s << QString();
        // Serbian is Cyrillic unless a Latin script is named: by glibc's
        // modifier, KDE's, or a BCP 47 script.
        const QString latinSerbian = FirstShipped({u"sr@latin"_s, u"sr"_s});
        QTest::newRow("Serbian") << QStringList{u"LANG=sr_RS.UTF-8"_s} << FirstShipped({u"sr"_s}) << QString();
        QTest::newRow("Serbian, Cyrillic named")
            << QStringList{u"LANGUAGE=sr@cyrillic"_s, u"LANG=de_DE.UTF-8"_s} << FirstShipped({u"sr"_s}) << german;
        QTest::newRow("Serbian of Montenegro")
            << QStringList{u"LANGUAGE=sr_ME"_s, u"LANG=de_DE.UTF-8"_s} << FirstShipped({u"sr"_s}) << german;
        QTest::newRow("Latin Serbian by LANGUAGE")
            << QStringList{u"LANGUAGE=sr@latin"_s, u"LANG=de_DE.UTF-8"_s} << latinSerbian << german;
        QTest::newRow("Latin Serbian by LANGUAGE, with a country")
            << QStringList{u"LANGUAGE=sr_RS@latin"_s, u"LANG=de_DE.UTF-8"_s} << latinSerbian << german;
        QTest::newRow("Latin Serbian by LANG") << QStringList{u"LANG=sr_RS.UTF-8@latin"_s} << latinSerbian << QString();
        QTest::newRow("Latin Serbian by BCP 47")
            << QStringList{u"LANGUAGE=sr-Latn-RS"_s, u"LANG=de_DE.UTF-8"_s} << latinSerbian << german;
        QTest::newRow("Latin Serbian, KDE's ijekavian")
            << QStringList{u"LANGUAGE=sr@ijekavianlatin"_s, u"LANG=de_DE.UTF-8"_s} << latinSerbian << german;
        // Valencian reads Catalan where it has no translation of its own;
        // Catalan never reads Valencian's.
        const QString valencian = FirstShipped({u"ca@valencia"_s, u"ca"_s});
        QTest::newRow("Catalan") << QStringList{u"LANG=ca_ES.UTF-8"_s} << FirstShipped({u"ca"_s}) << QString();
        QTest::newRow("Catalan of Andorra")
            << QStringList{u"LANGUAGE=ca_AD:de"_s, u"LANG=de_DE.UTF-8"_s} << FirstShipped({u"ca"_s, u"de"_s}) << german;
        QTest::newRow("Valencian by LANG") << QStringList{u"LANG=ca_ES.UTF-8@valencia"_s} << valencian << QString();
        QTest::newRow("Valencian by LANGUAGE")
            << QStringList{u"LANGUAGE=ca@valencia"_s, u"LANG=de_DE.UTF-8"_s} << valencian << german;
        QTest::newRow("Valencian by BCP 47")
            << QStringList{u"LANGUAGE=ca-ES-valencia"_s, u"LANG=de_DE.UTF-8"_s} << valencian << german;
        QTest::newRow("Arabic") << QStringList{u"LANG=ar_EG.UTF-8"_s} << u"ar"_s << QString();
        QTest::newRow("Hebrew by LANGUAGE")
            << QStringList{u"LANGUAGE=he"_s, u"LANG=en_US.UTF-8"_s} << u"he"_s << american;
    }
    void choice()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, language);
        QFETCH(QString, today);
        const QMap<QString, QStringList> texts = TextsUnder(settings);
        QVERIFY2(!texts.isEmpty(), "show_texts did not run");
        QCOMPARE(texts.value(u"language"_s), QStringList{language});
        if (!today.isEmpty())
            QCOMPARE(texts.value(u"today"_s), QStringList{today});
        const bool rightToLeft = language == u"ar" || language == u"he";
        QCOMPARE(texts.value(u"direction"_s), QStringList{rightToLeft ? u"rtl"_s : u"ltr"_s});
        if (language.isEmpty()) {
            // Exactly the texts as written.
            QCOMPARE(texts.value(u"title"_s), QStringList{u"Counting till 2000"_s});
            QCOMPARE(texts.value(u"caption"_s), EnglishCaptions);
            QCOMPARE(texts.value(u"button"_s), QStringList{u"About Orlavo Counter"_s});
            QCOMPARE(texts.value(u"about"_s), QStringList{u"About Orlavo Counter"_s});
            QCOMPARE(texts.value(u"ok"_s), QStringList{u"OK"_s});
            return;
        }
        QCOMPARE(texts.value(u"title"_s), QStringList{Translated(language, "fMain", "Counting till 2000")});
        QCOMPARE(texts.value(u"caption"_s).value(0), Translated(language, "fMain", "Today:"));
        QCOMPARE(texts.value(u"about"_s), QStringList{Translated(language, "Messages", "About Orlavo Counter")});
    }

    // Qt's own buttons in the language of the texts, from Qt's translation.
    void qtsOwnButtons_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("ok");
        QTest::newRow("Arabic") << u"ar_EG.UTF-8"_s << u"حسنًا"_s;
        QTest::newRow("Korean") << u"ko_KR.UTF-8"_s << u"확인"_s;
        QTest::newRow("Bulgarian") << u"bg_BG.UTF-8"_s << u"Добре"_s;
    }
    void qtsOwnButtons()
    {
        QFETCH(QString, locale);
        QFETCH(QString, ok);
        QCOMPARE(TextsUnder({u"LANG="_s + locale}).value(u"ok"_s), QStringList{ok});
    }
};

// The moc output is included after the class because Q_OBJECT is used in a source file, where the
// generated code needs the full class definition.
QTEST_MAIN(LanguageChoiceTest)
#include "tst_language_choice.moc"
