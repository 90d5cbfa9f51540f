#include "fitted_label.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Where the ink and the advance of a one-line text lie, with the line's top
// at 0 and its start at 0, as drawn with `font` and whatever fonts fill in
// for the characters it lacks.
struct TextExtent {
    qreal left = 0;
    qreal right = 0;
    qreal inkTop = 0;
    qreal inkBottom = 0;
};

TextExtent MeasureText(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(int(text.size()));
    layout.endLayout();
    if (!line.isValid())
        return {};

    // A run's own bounding rectangle is its line box; the ink is the glyphs'.
    QRectF ink;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont rawFont = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            ink |= rawFont.boundingRect(glyphs[i]).translated(positions[i]);
    }
    TextExtent extent;
    extent.left = std::min(0.0, std::floor(ink.left()));
    extent.right = std::max(line.naturalTextWidth(), std::ceil(ink.right()));
    extent.inkTop = std::floor(ink.top());
    extent.inkBottom = std::ceil(ink.bottom());
    return extent;
}

bool FitsWidth(const TextExtent &extent, QSize area)
{
    return extent.right - extent.left <= area.width();
}

bool FitsHeight(const TextExtent &extent, QSize area)
{
    return extent.inkBottom - extent.inkTop <= area.height();
}

// How far the line must move up so that its ink shows whole: ink that hangs
// below the area moves up, ink that rises above the line's top moves down.
qreal ShiftUp(const TextExtent &extent, QSize area)
{
    if (extent.inkTop < 0)
        return extent.inkTop;
    return std::clamp(extent.inkBottom - area.height(), 0.0, extent.inkTop);
}

QFont AtSize(QFont font, qreal pointSize)
{
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

const FittedLabel::Fit &FittedLabel::CurrentFit() const
{
    const QString &shown = text();
    const QSize area = contentsRect().size();
    if (m_fit.text == shown && m_fit.font == font() && m_fit.area == area && !m_fit.shownText.isNull())
        return m_fit;

    m_fit = Fit{shown, font(), area, shown, font(), 0, 0};
    TextExtent extent = MeasureText(shown, font());
    if (FitsWidth(extent, area) && FitsHeight(extent, area)) {
        m_fit.shiftUp = ShiftUp(extent, area);
        m_fit.shiftRight = -extent.left;
        return m_fit;
    }

    // A new text as wide and as tall as the last one that did not fit (the
    // next second's figures, mostly) takes the same size without a search.
    const QSizeF needed(extent.right - extent.left, extent.inkBottom - extent.inkTop);
    if (m_lastSearch.font == font() && m_lastSearch.area == area && m_lastSearch.needed == needed
        && !m_lastSearch.elided) {
        m_fit.shownFont = AtSize(font(), m_lastSearch.pointSize);
        m_fit.shiftUp = m_lastSearch.shiftUp;
        m_fit.shiftRight = m_lastSearch.shiftRight;
        return m_fit;
    }
    // Width and ink height both scale with the size: start from the ratio,
    // then step down until hinting no longer pushes it over.
    const qreal base = font().pointSizeF();
    const qreal ratio = std::min(area.width() / std::max(1.0, needed.width()),
                                 area.height() / std::max(1.0, needed.height()));
    qreal size = std::max(FloorPointSize, std::min(base, base * ratio));
    for (;;) {
        m_fit.shownFont = AtSize(font(), size);
        extent = MeasureText(shown, m_fit.shownFont);
        if ((FitsWidth(extent, area) && FitsHeight(extent, area)) || size <= FloorPointSize)
            break;
        size = std::max(FloorPointSize, size - 0.25);
    }

    // At the floor, what is still too wide ends in an ellipsis.
    if (!FitsWidth(extent, area)) {
        const QFontMetricsF metrics(m_fit.shownFont);
        for (int width = area.width(); width > 0; --width) {
            m_fit.shownText = metrics.elidedText(shown, Qt::ElideRight, width, Qt::TextSingleLine);
            extent = MeasureText(m_fit.shownText, m_fit.shownFont);
            if (FitsWidth(extent, area))
                break;
        }
    }
    m_fit.shiftUp = ShiftUp(extent, area);
    m_fit.shiftRight = -extent.left;
    m_lastSearch = {font(), area, needed, size, m_fit.shiftUp, m_fit.shiftRight, m_fit.shownText != shown};
    return m_fit;
}

QFont FittedLabel::ShownFont() const
{
    return CurrentFit().shownFont;
}

QString FittedLabel::ShownText() const
{
    return CurrentFit().shownText;
}

int FittedLabel::DrawingFlags() const
{
    // As QLabel draws plain text: the text's own direction decides how a
    // relative alignment reads; an absolute one stays where it is.
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    return int(QStyle::visualAlignment(direction, alignment()))
        | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft) | Qt::TextSingleLine
        | Qt::TextDontClip;
}

void FittedLabel::DrawShownText(QPainter &painter, const QRect &area) const
{
    const Fit &fit = CurrentFit();
    painter.save();
    painter.setFont(fit.shownFont);
    // Ink that hangs out to the left of where the line starts (a bold T's
    // bar) moves in; a centred text has room on both sides.
    const int right = (alignment() & Qt::AlignHCenter) ? 0 : int(std::lround(fit.shiftRight));
    const QRect lineArea = area.translated(right, -int(std::lround(fit.shiftUp)));
    style()->drawItemText(&painter, lineArea, DrawingFlags(), palette(), isEnabled(), fit.shownText,
                          foregroundRole());
    painter.restore();
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawShownText(painter, contentsRect());
}
