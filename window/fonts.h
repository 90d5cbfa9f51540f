#pragma once

#include <QFont>

// The window's lettering: Comic Sans MS where it is installed, else Comic
// Neue, which looks much the same, else the system's own font.
QFont ComicFont(qreal pointSize, QFont::Weight weight = QFont::Normal);
