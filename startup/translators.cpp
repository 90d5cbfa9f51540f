// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: LicenseRef-proprietary

#include "translators.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// The compiled-in translations: :/i18n/orlavo-counter_<language>.qm.
constexpr auto TranslationFolder = ":/i18n"_L1;
constexpr auto TranslationName = "orlavo-counter"_L1;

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

} // namespace

QStringList UserLanguages()
{
    if (IsPlainCLocale(MessagesLocale()))
        return {};
    return QLocale::system().uiLanguages();
}

QString InstallTranslators(QCoreApplication &application, const QStringList &languages)
{
    for (const QString &language : languages) {
        if (IsSourceLanguage(language))
            return {};
        auto *own = new QTranslator(&application);
        if (!own->load(QLocale(language), TranslationName, u"_"_s, TranslationFolder)) {
            delete own;
            continue;
        }
        QCoreApplication::installTranslator(own);
        const QString translated = own->language();
        // Qt's translation of the same language, or none: the buttons
        // speak the language of the texts around them.
        auto *qt = new QTranslator(&application);
        if (qt->load(QLocale(translated), u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        return translated;
    }
    return {};
}

Qt::LayoutDirection LayoutDirectionOf(const QString &language)
{
    return language.isEmpty() ? Qt::LeftToRight : QLocale(language).textDirection();
}
