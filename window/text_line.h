// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class QTextLayout;

// One line of plain text, laid out once with a font and whatever fonts fill
// in for the characters it lacks, and drawn on the baseline of the font
// itself: a fallback font's taller line moves nothing. A space the font has
// no glyph of keeps the width the font gives its like (a narrow no-break
// space that of a thin space, a no-break space that of a space), so that a
// figure's groups stand as far apart in every locale.
class TextLine {
public:
    // The line reads in `direction` as a paragraph, or by default in that of
    // its first letter with a direction (left to right where there is none).
    // Asked to read right to left, its words stand right to left as well,
    // each laid out within itself: a word in Latin letters (an era's "AP")
    // no longer draws the numbers after it into one left-to-right run with it.
    TextLine(const QString &text, const QFont &font, Qt::LayoutDirection direction = Qt::LayoutDirectionAuto);
    ~TextLine();
    TextLine(TextLine &&) noexcept;
    TextLine &operator=(TextLine &&) noexcept;

    const QString &Text() const { return m_text; }
    const QFont &Font() const { return m_font; }
    // The paragraph's direction, as it was laid out.
    Qt::LayoutDirection Direction() const;
    // The font's own ascent: how far below the top of its line the baseline lies.
    qreal Ascent() const { return m_ascent; }
    // How far the pen moves from the start of the line to its end.
    qreal Advance() const { return m_advance; }
    // Where the glyphs' ink lies, with the start of the line on the baseline at 0,0.
    QRectF Ink() const { return m_ink; }
    // Where the ink of the `length` characters from `from` lies, likewise.
    QRectF Ink(qsizetype from, qsizetype length) const;

    // Draws the line with its start on the baseline at `start`, in the painter's pen.
    void Draw(QPainter &painter, QPointF start) const;

private:
    // Where the character at `position` of the text stands in the laid-out one.
    int LaidOutPosition(qsizetype position) const;

    QString m_text;
    QFont m_font;
    bool m_wordsRightToLeft = false;
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_ascent = 0;
    qreal m_lineAscent = 0;
    qreal m_advance = 0;
    QRectF m_ink;
};
