// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_line.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr char16_t NoBreakSpace = u'\u00A0';
constexpr char16_t ThinSpace = u'\u2009';
constexpr char16_t NarrowNoBreakSpace = u'\u202F';

constexpr char16_t RightToLeftMark = u'\u200F';

bool IsWordBreak(QChar c)
{
    return c.category() == QChar::Separator_Space;
}

bool IsWidthKeptSpace(QChar c)
{
    return c == NoBreakSpace || c == ThinSpace || c == NarrowNoBreakSpace;
}

// The width `font` gives the space, had it a glyph for it: a no-break space
// is as wide as a space, a narrow one as a thin space, which a font without
// one makes a fifth of an em, as Unicode describes it.
qreal OwnSpaceWidth(QChar space, const QFontMetricsF &metrics, const QRawFont &own)
{
    if (space == NoBreakSpace)
        return metrics.horizontalAdvance(u' ');
    if (own.supportsCharacter(ThinSpace))
        return metrics.horizontalAdvance(QChar(ThinSpace));
    return own.pixelSize() / 5;
}

// Letter spacing that brings each space the font lacks from the fallback
// font's width to the font's own.
QList<QTextLayout::FormatRange> OwnSpaceWidths(const QString &text, const QFont &font)
{
    QList<QTextLayout::FormatRange> formats;
    if (std::none_of(text.cbegin(), text.cend(), IsWidthKeptSpace))
        return formats;
    const QRawFont own = QRawFont::fromFont(font);
    const QFontMetricsF metrics(font); // a character the font lacks, as the fallback draws it
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!IsWidthKeptSpace(c) || own.supportsCharacter(c))
            continue;
        QTextCharFormat spacing;
        spacing.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        spacing.setFontLetterSpacing(OwnSpaceWidth(c, metrics, own) - metrics.horizontalAdvance(c));
        formats.append({int(i), 1, spacing});
    }
    return formats;
}

QRectF InkOf(const QList<QGlyphRun> &runs)
{
    QRectF ink;
    for (const QGlyphRun &run : runs) {
        const QRawFont rawFont = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            ink |= rawFont.boundingRect(glyphs[i]).translated(positions[i]);
    }
    return ink;
}

} // namespace

TextLine::TextLine(const QString &text, const QFont &font, Qt::LayoutDirection direction)
    : m_text(text), m_font(font), m_wordsRightToLeft(direction == Qt::RightToLeft),
      m_ascent(QFontMetricsF(font).ascent())
{
    // A right-to-left mark after each blank: the blank then stands between
    // right-to-left text, and the number after it takes its direction from
    // the mark rather than from a Latin word before it.
    QString laidOut = text;
    if (m_wordsRightToLeft) {
        laidOut.clear();
        for (const QChar c : text) {
            laidOut += c;
            if (IsWordBreak(c))
                laidOut += QChar(RightToLeftMark);
        }
    }
    m_layout = std::make_unique<QTextLayout>(laidOut, font);
    // Absolute left, so that a right-to-left line starts at 0 as well.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    if (direction == Qt::LayoutDirectionAuto)
        direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    option.setTextDirection(direction);
    m_layout->setTextOption(option);
    QList<QTextLayout::FormatRange> spaceWidths = OwnSpaceWidths(text, font);
    for (QTextLayout::FormatRange &range : spaceWidths)
        range.start = LaidOutPosition(range.start);
    m_layout->setFormats(spaceWidths);
    m_layout->beginLayout();
    QTextLine line = m_layout->createLine();
    if (line.isValid())
        line.setNumColumns(int(laidOut.size()));
    m_layout->endLayout();
    if (!line.isValid())
        return;

    // The line's own ascent is the tallest of all its fonts'; the glyph runs
    // stand on that baseline. A run's bounding rectangle is its line box, the
    // ink is the glyphs'.
    m_lineAscent = line.ascent();
    m_advance = line.naturalTextWidth();
    m_ink = InkOf(m_layout->glyphRuns()).translated(0, -m_lineAscent);
}

TextLine::~TextLine() = default;
TextLine::TextLine(TextLine &&) noexcept = default;
TextLine &TextLine::operator=(TextLine &&) noexcept = default;

Qt::LayoutDirection TextLine::Direction() const
{
    return m_layout->textOption().textDirection();
}

QRectF TextLine::Ink(qsizetype from, qsizetype length) const
{
    if (m_layout->lineCount() == 0)
        return {};
    const int start = LaidOutPosition(from);
    return InkOf(m_layout->glyphRuns(start, LaidOutPosition(from + length) - start)).translated(0, -m_lineAscent);
}

int TextLine::LaidOutPosition(qsizetype position) const
{
    if (!m_wordsRightToLeft)
        return int(position);
    const auto end = m_text.cbegin() + std::min(position, m_text.size());
    return int(position + std::count_if(m_text.cbegin(), end, IsWordBreak));
}

void TextLine::Draw(QPainter &painter, QPointF start) const
{
    if (m_layout->lineCount() == 0)
        return;
    m_layout->lineAt(0).draw(&painter, QPointF(start.x(), start.y() - m_lineAscent));
}
