// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translators.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <unicode/localematcher.h>

using namespace Qt::StringLiterals;

namespace {

// The compiled-in translations: :/i18n/orlavo-counter_<language>.qm.
constexpr auto TranslationFolder = ":/i18n"_L1;
constexpr auto TranslationName = "orlavo-counter"_L1;
// Their languages, as the build lists them ("ar,bg,...,zh_TW"): cheaper to
// read than the folder.
constexpr char ShippedLanguages[] = ORLAVO_LANGUAGES;

// The locale glibc takes the program's messages from.
QByteArray MessagesLocale()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const QByteArray value = qgetenv(variable); !value.isEmpty())
            return value;
    }
    return {};
}

bool IsPlainCLocale(QByteArrayView name)
{
    // C.UTF-8 is C with UTF-8 characters.
    return name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C.");
}

bool IsSourceLanguage(const QString &language)
{
    return IsPlainCLocale(language.toLatin1()) || QLocale(language).language() == QLocale::English;
}

QStringList ShippedNames()
{
    return QString::fromLatin1(ShippedLanguages).split(u',');
}

// A language as the user names it: glibc's language[_territory][.codeset]
// [@modifier] (sr_RS.UTF-8@latin), or a BCP 47 tag (sr-Latn-RS,
// ca-ES-valencia) as some desktops write LANGUAGE. Qt reads neither
// modifiers nor variants, and a name it does not know becomes C, which
// would end the search.
struct NamedLanguage {
    QString code;      // ISO 639: sr; empty for a name of no known language
    QString script;    // ISO 15924, where the name says it: Latn
    QString territory; // RS
    QString variant;   // valencia

    explicit NamedLanguage(QString name)
    {
        QString modifier = name.section(u'@', 1).toLower();
        name = name.section(u'@', 0, 0).section(u'.', 0, 0);
        const QStringList parts = name.replace(u'-', u'_').split(u'_');
        for (const QString &part : parts.mid(1)) {
            if (part.size() == 4 && part.front().isLetter())
                script = part.front().toUpper() + part.mid(1).toLower();
            else if (part.size() == 2 || part.size() == 3)
                territory = part.toUpper();
            else
                variant = part.toLower();
        }
        // glibc's modifiers for scripts (KDE's ijekavianlatin is Latin
        // Serbian too) and Catalan's Valencian.
        if (modifier == u"latin" || modifier == u"ijekavianlatin")
            script = u"Latn"_s;
        else if (modifier == u"cyrillic")
            script = u"Cyrl"_s;
        else if (modifier == u"valencia")
            variant = modifier;
        const QString language = parts.front().toLower();
        if (QLocale::codeToLanguage(language, QLocale::ISO639) != QLocale::AnyLanguage)
            code = language;
    }

    QString Tag() const
    {
        QStringList tag{code};
        for (const QString &part : {script, territory, variant}) {
            if (!part.isEmpty())
                tag << part;
        }
        return tag.join(u'-');
    }

    // The shipped translation named for this script or variant with glibc's
    // modifier (sr@latin, ca@valencia), or empty.
    QString ModifiedVariety() const
    {
        const QString modifier = variant.isEmpty() && script == u"Latn" ? u"latin"_s
            : variant.isEmpty() && script == u"Cyrl"                    ? u"cyrillic"_s
                                                                        : variant;
        const QString name = code + u'@' + modifier;
        return !modifier.isEmpty() && ShippedNames().contains(name) ? name : QString();
    }
};

// The shipped translation nearest to `language` among those of the same
// language written for another region or script, as CLDR's language matching
// ranks them (ICU's LocaleMatcher, whose data holds CLDR's parent locales):
// pt_AO and pt_MZ read pt_PT, zh_HK and zh_MO zh_TW, zh_SG zh_CN. Empty when
// no translation of the language is shipped: another language is never near
// enough, although CLDR counts some so (nn reads nb there, ca es); as in
// desktop programs, the user's LANGUAGE lists those. The translations named
// with a modifier are chosen by it alone.
QString NearestVariety(const QString &language)
{
    // Named by their languages' codes as Qt writes them (nb, not no).
    const QString wanted = QLocale::languageToCode(QLocale(language).language());
    QStringList varieties;
    for (const QString &variety : ShippedNames()) {
        if (variety.section(u'_', 0, 0) == wanted)
            varieties << variety;
    }
    if (varieties.isEmpty())
        return {};

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale desired = icu::Locale::forLanguageTag(language.toStdString(), status);
    icu::LocaleMatcher::Builder builder;
    for (const QString &variety : std::as_const(varieties))
        builder.addSupportedLocale(icu::Locale(variety.toLatin1().constData()));
    const icu::LocaleMatcher matcher = builder.setNoDefaultLocale().build(status);
    const icu::Locale *nearest = matcher.getBestMatch(desired, status);
    if (U_FAILURE(status) || !nearest)
        return {};
    return QString::fromLatin1(nearest->getName());
}

// Qt's own words for the messages' button, carried by the program's
// translations too: Qt's translation, installed after the program's, is asked
// first and wins wherever Qt ships one; the program's speaks for the
// languages Qt ships none for. Qt's generic theme names the button in the
// first context, its GNOME and GTK themes in the second.
[[maybe_unused]] const char *const QtButtonTexts[] = {
    //: The button that closes the program's messages (About, the arrival message), in Qt's
    //: own words: where Qt ships a translation of its own, Qt's wins. Write it as the desktop's
    //: other programs do (GTK's "_OK" without its underscore).
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    //: The same button on GNOME and GTK desktops, with its access key after the &, written as
    //: GTK writes its "_OK" (an & in place of the underscore).
    QT_TRANSLATE_NOOP("QGnomeTheme", "&OK"),
};

} // namespace

QStringList UserLanguages()
{
    const QByteArray messagesLocale = MessagesLocale();
    if (IsPlainCLocale(messagesLocale))
        return {};
    const QByteArray list = qgetenv("LANGUAGE");
    QStringList languages;
    for (const QByteArray &name : list.isEmpty() ? QList{messagesLocale} : list.split(':')) {
        if (IsPlainCLocale(name)) {
            // C in LANGUAGE ends gettext's search there.
            languages << u"C"_s;
            continue;
        }
        // gettext skips a language it has no catalogue of: so does the
        // program for one it does not know at all.
        if (const NamedLanguage language(QString::fromLatin1(name)); !language.code.isEmpty())
            languages << language.Tag();
    }
    return languages;
}

std::unique_ptr<QTranslator> LoadTranslation(const QStringList &languages)
{
    for (const QString &language : languages) {
        if (IsSourceLanguage(language))
            return nullptr;
        auto translation = std::make_unique<QTranslator>();
        if (const QString modified = NamedLanguage(language).ModifiedVariety();
            !modified.isEmpty() && translation->load(TranslationName + u'_' + modified, TranslationFolder))
            return translation;
        if (translation->load(QLocale(language), TranslationName, u"_"_s, TranslationFolder))
            return translation;
        // Qt tries the language's own name and its shorter forms only.
        if (const QString nearest = NearestVariety(language);
            !nearest.isEmpty() && translation->load(TranslationName + u'_' + nearest, TranslationFolder))
            return translation;
    }
    return nullptr;
}

QString InstallTranslators(QCoreApplication &application, const QStringList &languages)
{
    std::unique_ptr<QTranslator> own = LoadTranslation(languages);
    if (!own)
        return {};
    own->setParent(&application);
    QCoreApplication::installTranslator(own.get());
    // Named as its file is (sr@latin); its language attribute, written for
    // lrelease, has no modifiers but names the script (sr_Latn), and so
    // finds Qt's translation of the same script or none.
    const QString name = QFileInfo(own->filePath()).completeBaseName();
    const QString translated = name.mid(name.indexOf(u'_') + 1);
    const QLocale ownLocale(own.release()->language());
    // Qt's translation of the same language, or none: the buttons
    // speak the language of the texts around them.
    auto *qt = new QTranslator(&application);
    if (qt->load(ownLocale, u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return translated;
}

Qt::LayoutDirection LayoutDirectionOf(const QString &language)
{
    return language.isEmpty() ? Qt::LeftToRight : QLocale(language).textDirection();
}
