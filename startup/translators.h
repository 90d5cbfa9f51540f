// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QCoreApplication;

// The languages the user reads, best first, as desktop programs take them:
// LANGUAGE, else the messages locale (LC_ALL, else LC_MESSAGES, else LANG),
// as Qt reads them for QLocale::system(). None when the messages locale is
// C or POSIX: glibc then ignores LANGUAGE too, and so do programs that
// translate through it.
QStringList UserLanguages();

// Installs into `application` the program's translation for the first of
// `languages` that has one, and Qt's own translation for that language
// where Qt ships it (its buttons' words). English, C and POSIX end the
// search: the texts are written in English. Returns the language of the
// installed translation ("de", "pt_BR"), or an empty string when the texts
// stay as they are written.
QString InstallTranslators(QCoreApplication &application, const QStringList &languages);

// The direction the texts of `language` read in, for the window's layout;
// left to right for the texts as written (an empty language).
Qt::LayoutDirection LayoutDirectionOf(const QString &language);
