// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translators.h"

#include <QCoreApplication>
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

// The shipped translation nearest to `language` among those of the same
// language written for another region or script, as CLDR's language matching
// ranks them (ICU's LocaleMatcher, whose data holds CLDR's parent locales):
// pt_AO and pt_MZ read pt_PT, zh_HK and zh_MO zh_TW, zh_SG zh_CN. Empty when
// no translation of the language is shipped: another language is never near
// enough, although CLDR counts some so (nn reads nb there, ca es); as in
// desktop programs, the user's LANGUAGE lists those.
QString NearestVariety(const QString &language)
{
    // Named by their languages' codes as Qt writes them (nb, not no).
    const QString wanted = QLocale::languageToCode(QLocale(language).language());
    QStringList varieties;
    for (const QString &variety : QString::fromLatin1(ShippedLanguages).split(u',')) {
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
    if (IsPlainCLocale(MessagesLocale()))
        return {};
    return QLocale::system().uiLanguages();
}

std::unique_ptr<QTranslator> LoadTranslation(const QStringList &languages)
{
    for (const QString &language : languages) {
        if (IsSourceLanguage(language))
            return nullptr;
        auto translation = std::make_unique<QTranslator>();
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
    const QString translated = own.release()->language();
    // Qt's translation of the same language, or none: the buttons
    // speak the language of the texts around them.
    auto *qt = new QTranslator(&application);
    if (qt->load(QLocale(translated), u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return translated;
}

Qt::LayoutDirection LayoutDirectionOf(const QString &language)
{
    return language.isEmpty() ? Qt::LeftToRight : QLocale(language).textDirection();
}
