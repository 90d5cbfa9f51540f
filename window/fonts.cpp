#include "fonts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QFont ComicFont(qreal pointSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies({u"Comic Sans MS"_s, u"Comic Neue"_s});
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}
