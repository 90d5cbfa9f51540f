// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Whether `family` itself is installed. For a missing family fontconfig
// hands over whatever its aliases say, a calligraphic italic even, and
// QFontDatabase::hasFamily() and QFontInfo follow those aliases; the styles of
// a family are looked up by its own name only. (Listing every family instead
// costs a cold start about 14 ms with the Noto fonts installed.)
bool IsInstalled(const QString &family)
{
    return !QFontDatabase::styles(family).isEmpty();
}

} // namespace

QStringList ComicFamilies()
{
    // The fonts do not change while the program runs.
    static const QStringList installed = [] {
        QStringList families;
        for (const QString &family : {u"Comic Sans MS"_s, u"Comic Neue"_s}) {
            if (IsInstalled(family))
                families << family;
        }
        return families;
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
