#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

QStringList ComicFamilies()
{
    // Only families that are really installed. For a missing one fontconfig
    // hands over whatever its aliases say, a calligraphic italic even, and
    // hasFamily() asks fontconfig's aliases too: the list of families does not.
    const QStringList families = QFontDatabase::families();
    QStringList installed;
    for (const QString &family : {u"Comic Sans MS"_s, u"Comic Neue"_s}) {
        if (families.contains(family, Qt::CaseInsensitive))
            installed << family;
    }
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
