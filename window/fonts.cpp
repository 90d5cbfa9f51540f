// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <future>

using namespace Qt::StringLiterals;

namespace {

// Whether `family` itself is installed, asked of fontconfig, from which
// Qt's font database is made. For a missing family fontconfig's matching
// hands over whatever its aliases say, a calligraphic italic even, and
// QFontDatabase::hasFamily() and QFontInfo follow those aliases; listing
// takes the name as it is. Qt's own database would be filled with every
// installed font for the question, some 20 ms with the Noto fonts, before
// the window could map.
bool IsInstalled(const QString &family)
{
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, properties);
    const bool installed = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return installed;
}

QStringList InstalledComicFamilies()
{
    QStringList families;
    for (const QString &family : {u"Comic Sans MS"_s, u"Comic Neue"_s}) {
        if (IsInstalled(family))
            families << family;
    }
    return families;
}

// The first question of a process has fontconfig read its configuration
// and font caches, some 3 ms with the Noto fonts, which a thread started
// before QApplication takes while Qt connects to the display. fontconfig is
// thread-safe; the list comes back through the future, which synchronises.
std::future<QStringList> &ComicFamiliesLookup()
{
    static std::future<QStringList> lookup;
    return lookup;
}

} // namespace

void StartLookingForComicFamilies()
{
    ComicFamiliesLookup() = std::async(std::launch::async, InstalledComicFamilies);
}

QStringList ComicFamilies()
{
    // The fonts do not change while the program runs.
    static const QStringList installed = [] {
        std::future<QStringList> &lookup = ComicFamiliesLookup();
        return lookup.valid() ? lookup.get() : InstalledComicFamilies();
    }();
    return installed;
}

QFont ComicFont(qreal pointSize, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (const QStringList families = ComicFamilies(); !families.isEmpty())
        font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}
