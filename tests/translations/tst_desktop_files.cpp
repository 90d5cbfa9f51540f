// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translators.h"

#include <QFile>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <glib.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr char Group[] = "Desktop Entry";
const char *const TranslatedKeys[] = {"GenericName", "Comment", "Keywords"};

QStringList ShippedLanguages()
{
    return QString::fromLatin1(ORLAVO_LANGUAGES).split(u',');
}

struct KeyFileDeleter {
    void operator()(GKeyFile *file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

KeyFile ReadDesktopEntry()
{
    KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), DESKTOP_ENTRY, G_KEY_FILE_KEEP_TRANSLATIONS, nullptr))
        return nullptr;
    return file;
}

QString Take(gchar *text)
{
    const QString taken = QString::fromUtf8(text);
    g_free(text);
    return taken;
}

// The metainfo's translatable texts (the summary, then each paragraph of the
// description) in order, each with its words by xml:lang ("" for English).
QList<QMap<QString, QString>> ReadMetainfo()
{
    QList<QMap<QString, QString>> texts;
    QFile file(QStringLiteral(METAINFO));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || (xml.name() != u"summary" && xml.name() != u"p"))
            continue;
        const QString language = xml.attributes().value(u"xml:lang"_s).toString();
        const QString words = xml.readElementText().simplified();
        if (language.isEmpty())
            texts.append(QMap<QString, QString>());
        if (!texts.isEmpty())
            texts.last().insert(language, words);
    }
    return texts;
}

// GLib's lookup of a localized key or text: the locale's variants, most
// specific first (sr_RS@latin, sr_RS, sr@latin, sr), then the English.
template <typename Find>
QString AsGLibFinds(const QString &locale, Find find)
{
    gchar **variants = g_get_locale_variants(qUtf8Printable(locale));
    QString found;
    for (gchar **variant = variants; *variant && found.isNull(); ++variant)
        found = find(QString::fromUtf8(*variant));
    g_strfreev(variants);
    return found.isNull() ? find(QString()) : found;
}

// The words of the translation the program speaks under LANGUAGE=`locale`,
// for `english`.
QString ProgramsWords(const QString &locale, const QString &english)
{
    qputenv("LANGUAGE", locale.toUtf8());
    qputenv("LANG", "en_US.UTF-8");
    // Package builds set LC_ALL=C.UTF-8, whose C would give the English words.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    const std::unique_ptr<QTranslator> translation = LoadTranslation(UserLanguages());
    const QString words
        = translation ? translation->translate("DesktopFiles", english.toUtf8().constData()) : QString();
    return words.isEmpty() ? english : words;
}

} // namespace

// The desktop entry and the metainfo carry every shipped translation, and a
// desktop's lookups find in them the language the program speaks.
class DesktopFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(ReadDesktopEntry(), DESKTOP_ENTRY);
        QCOMPARE(ReadMetainfo().size(), 3); // the summary and two paragraphs
    }

    // Every shipped language has its own words for each text: a key or a
    // paragraph missing, or left as the English, fails.
    void everyLanguageHasItsWords_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : ShippedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void everyLanguageHasItsWords()
    {
        QFETCH(QString, language);
        const KeyFile entry = ReadDesktopEntry();
        for (const char *key : TranslatedKeys) {
            const QString localized = u"%1[%2]"_s.arg(QLatin1StringView(key), language);
            QVERIFY2(g_key_file_has_key(entry.get(), Group, qUtf8Printable(localized), nullptr),
                     qPrintable(localized + u" is missing"_s));
        }
        for (const QMap<QString, QString> &text : ReadMetainfo())
            QVERIFY2(text.contains(language), qPrintable(u"no %1 words for \"%2\""_s.arg(language, text.value({}))));
    }

    // Menus, software centres and the program agree on the language.
    void desktopsFindTheProgramsLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        for (const QString &language : ShippedLanguages())
            QTest::newRow(qPrintable(language)) << language;
        // Regions, scripts and variants without a translation of their own.
        for (const char *locale : {"de_AT", "es_MX", "pt_AO", "pt_MZ", "zh_HK", "zh_MO", "zh_SG", "nn_NO", "sr_RS",
                                   "sr_RS@latin", "ca_ES", "ca_ES@valencia", "cy_GB"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }
    void desktopsFindTheProgramsLanguage()
    {
        QFETCH(QString, locale);
        const KeyFile entry = ReadDesktopEntry();
        for (const char *key : TranslatedKeys) {
            const QString english = Take(g_key_file_get_string(entry.get(), Group, key, nullptr));
            const QString expected = ProgramsWords(locale, english);
            QCOMPARE(Take(g_key_file_get_locale_string(entry.get(), Group, key, qUtf8Printable(locale), nullptr)),
                     expected);
            // KDE's KConfig tries the locale, then its language alone.
            if (!locale.contains(u'@')) {
                QString kde;
                for (const QString &name : {locale, locale.section(u'_', 0, 0)}) {
                    const QString localized = u"%1[%2]"_s.arg(QLatin1StringView(key), name);
                    if (kde.isEmpty() && g_key_file_has_key(entry.get(), Group, qUtf8Printable(localized), nullptr))
                        kde = Take(g_key_file_get_string(entry.get(), Group, qUtf8Printable(localized), nullptr));
                }
                QCOMPARE(kde.isEmpty() ? english : kde, expected);
            }
        }
        for (const QMap<QString, QString> &text : ReadMetainfo()) {
            QCOMPARE(AsGLibFinds(locale, [&](const QString &language) { return text.value(language); }),
                     ProgramsWords(locale, text.value({})));
        }
    }
};

QTEST_GUILESS_MAIN(DesktopFilesTest)
#include "tst_desktop_files.moc"
