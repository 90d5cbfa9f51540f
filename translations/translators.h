// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <memory>

class QCoreApplication;
class QTranslator;

// The languages the user reads, best first, as desktop programs take them:
// LANGUAGE, else the messages locale (LC_ALL, else LC_MESSAGES, else LANG),
// as BCP 47 tags that keep what glibc's modifiers say (sr@latin is sr-Latn,
// ca_ES@valencia ca-ES-valencia). A name of no known language is left out,
// as gettext passes over a language it has no catalogue for; C stays, and
// ends the search. None when the messages locale is C or POSIX: glibc then
// ignores LANGUAGE too, and so do programs that translate through it.
QStringList UserLanguages();

// The program's translation for the first of `languages` that has one: that
// named for its script or variant (sr@latin, ca@valencia), its own or, for a
// region or script it has none for, that of the nearest other region or
// script of the same language (pt_AO reads pt_PT, zh_HK zh_TW). Serbian
// without a Latin script named is Cyrillic. English, C and POSIX end the
// search: the texts are written in English. Null when the texts stay as they
// are written. Loaded, not installed: it also serves a line written before
// there is an application.
std::unique_ptr<QTranslator> LoadTranslation(const QStringList &languages);

// Installs into `application` the program's translation that LoadTranslation
// finds, and Qt's own translation for that language where Qt ships it (its
// buttons' words). Returns the language of the installed translation as its
// file is named ("de", "pt_BR", "sr@latin"), or an empty string when the
// texts stay as they are written.
QString InstallTranslators(QCoreApplication &application, const QStringList &languages);

// The direction the texts of `language` read in, for the window's layout;
// left to right for the texts as written (an empty language).
Qt::LayoutDirection LayoutDirectionOf(const QString &language);
