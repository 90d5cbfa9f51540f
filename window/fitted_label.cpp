// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fitted_label.h"

#include "focus_frame.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

// Where a line stands in its label, in contents coordinates.
struct Placement {
    QPointF start; // the line's start on its baseline
    QRect ink;     // whole pixels
    bool fitsWidth = true;
    bool fitsHeight = true;
    bool Fits() const { return fitsWidth && fitsHeight; }
};

enum class Side { Left, Right, Centre };

// Against the left, with ink that hangs out to the left of the line's start
// (a bold T's bar) moved in; against the right likewise, on a whole pixel; or
// centred. On the baseline the font gives it. Only ink that would leave the
// room above or below moves the line, and only as far as the ink needs.
Placement Place(const TextLine &line, QSize area, const QRect &room, Side side)
{
    const QRectF ink = line.Ink();
    qreal x = 0;
    switch (side) {
    case Side::Left:
        x = std::max(0.0, -std::floor(ink.left()));
        break;
    case Side::Right:
        x = std::floor(area.width() - std::max(line.Advance(), ink.right()));
        break;
    case Side::Centre:
        x = (area.width() - line.Advance()) / 2;
        break;
    }
    Placement placement{QPointF(x, line.Ascent()), {}};
    if (ink.isEmpty())
        return placement;
    // Glyphs are drawn on a whole-pixel baseline, so the rows the ink covers
    // are those of the rounded one.
    QRect pixels = ink.translated(placement.start.x(), std::round(placement.start.y())).toAlignedRect();
    int down = 0;
    if (pixels.top() < room.top())
        down = room.top() - pixels.top();
    else if (pixels.bottom() > room.bottom())
        down = -std::min(pixels.bottom() - room.bottom(), pixels.top() - room.top());
    placement.start.ry() += down;
    placement.ink = pixels.translated(0, down);
    placement.fitsWidth = placement.ink.left() >= room.left() && placement.ink.right() <= room.right();
    placement.fitsHeight = placement.ink.top() >= room.top() && placement.ink.bottom() <= room.bottom();
    return placement;
}

QFont AtSize(QFont font, qreal pointSize)
{
    font.setPointSizeF(pointSize);
    return font;
}

// The side of an alignment made absolute (QStyle::visualAlignment).
Side SideOf(Qt::Alignment visual)
{
    if (visual & Qt::AlignHCenter)
        return Side::Centre;
    return visual & Qt::AlignRight ? Side::Right : Side::Left;
}

} // namespace

void FittedLabel::SetTextDirection(Qt::LayoutDirection direction)
{
    if (direction == m_textDirection)
        return;
    m_textDirection = direction;
    update();
}

void FittedLabel::SetRoom(const QRect &room)
{
    m_room = room;
    update();
}

QRect FittedLabel::Room() const
{
    return m_room.value_or(geometry());
}

QPoint FittedLabel::ContentsOrigin() const
{
    return pos() + contentsRect().topLeft();
}

void FittedLabel::SetText(const QString &text)
{
    WithoutFocusPolicy([&] {
        if (!m_speech) {
            setText(text);
            return;
        }
        // QLabel tells a screen reader of every new text as the label's new
        // name, which a screen reader may say at once; this label's name is
        // read when asked.
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
        setText(text);
        QAccessible::installUpdateHandler(previous);
    });
}

void FittedLabel::SpeakAs(Speech speech)
{
    m_speech = std::move(speech);
}

QString FittedLabel::SpokenText() const
{
    return m_speech ? m_speech(text()) : text();
}

bool FittedLabel::event(QEvent *event)
{
    if (event->type() != QEvent::Polish)
        return QLabel::event(event);
    bool handled = false;
    WithoutFocusPolicy([&] { handled = QLabel::event(event); });
    return handled;
}

void FittedLabel::focusInEvent(QFocusEvent *event)
{
    // Passes over QLabel's, which would make the document.
    QWidget::focusInEvent(event);
}

void FittedLabel::WithoutFocusPolicy(const std::function<void()> &step)
{
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    step();
    setFocusPolicy(policy);
}

QRect FittedLabel::RoomInContents() const
{
    if (!m_room)
        return QRect(QPoint(0, 0), contentsRect().size());
    return m_room->translated(-ContentsOrigin());
}

const FittedLabel::Fit &FittedLabel::CurrentFit() const
{
    const QString &text = this->text();
    const QSize area = contentsRect().size();
    const QRect room = RoomInContents();
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), this->alignment());
    const Qt::LayoutDirection direction = m_textDirection;
    if (m_fit.shown && m_fit.text == text && m_fit.font == font() && m_fit.area == area && m_fit.room == room
        && m_fit.alignment == alignment && m_fit.direction == direction)
        return m_fit;

    const Side side = SideOf(alignment);
    m_fit = Fit{text, font(), area, room, alignment, direction, TextLine(text, font(), direction), {}, {}};
    Placement placement = Place(*m_fit.shown, area, room, side);
    if (!placement.Fits()) {
        // A new text as wide and as tall as the last one that did not fit (the
        // next second's figures, mostly) takes the same size without a search.
        const QSizeF needed = placement.ink.size();
        if (m_lastSearch && m_lastSearch->font == font() && m_lastSearch->area == area && m_lastSearch->room == room
            && m_lastSearch->needed == needed) {
            m_fit.shown.emplace(text, AtSize(font(), m_lastSearch->pointSize), direction);
            placement = Place(*m_fit.shown, area, room, side);
        } else {
            // Width and ink height both scale with the size: start from the
            // ratio, then step down until hinting no longer pushes it over.
            const qreal base = font().pointSizeF();
            const qreal ratio = std::min(room.width() / std::max(1.0, needed.width()),
                                         room.height() / std::max(1.0, needed.height()));
            qreal size = std::max(FloorPointSize, std::min(base - 0.25, base * ratio));
            for (;;) {
                m_fit.shown.emplace(text, AtSize(font(), size), direction);
                placement = Place(*m_fit.shown, area, room, side);
                if (placement.Fits() || size <= FloorPointSize)
                    break;
                size = std::max(FloorPointSize, size - 0.25);
            }
            m_lastSearch = SizeSearch{font(), area, room, needed, size};
        }
    }

    // At the floor, what is still too wide ends in an ellipsis: the longest
    // elided text that fits, found by halving the width it is elided to.
    if (!placement.fitsWidth) {
        const QFont floorFont = m_fit.shown->Font();
        const QFontMetricsF metrics(floorFont);
        int fitting = 0;
        int tooWide = side == Side::Right ? area.width() - room.left() : room.right() + 1;
        std::optional<TextLine> best;
        Placement bestPlacement = placement;
        while (tooWide - fitting > 1) {
            const int width = (fitting + tooWide) / 2;
            TextLine elided(metrics.elidedText(text, Qt::ElideRight, width, Qt::TextSingleLine), floorFont, direction);
            const Placement tried = Place(elided, area, room, side);
            if (tried.fitsWidth) {
                fitting = width;
                best.emplace(std::move(elided));
                bestPlacement = tried;
            } else {
                tooWide = width;
            }
        }
        if (best) {
            m_fit.shown = std::move(best);
            placement = bestPlacement;
        }
    }
    m_fit.start = placement.start;
    m_fit.ink = placement.ink;
    return m_fit;
}

QFont FittedLabel::ShownFont() const
{
    return CurrentFit().shown->Font();
}

QString FittedLabel::ShownText() const
{
    return CurrentFit().shown->Text();
}

const TextLine &FittedLabel::ShownLine() const
{
    return *CurrentFit().shown;
}

void FittedLabel::DrawShownText(QPainter &painter, const QRect &area) const
{
    const Fit &fit = CurrentFit();
    painter.save();
    painter.setPen(palette().color(foregroundRole()));
    fit.shown->Draw(painter, area.topLeft() + fit.start);
    painter.restore();
}

QRegion FittedLabel::Overhang() const
{
    const Fit &fit = CurrentFit();
    if (fit.ink.isEmpty())
        return {};
    // A pixel more all round for the antialiasing at the ink's edges, but
    // never beyond the room.
    const QRect drawn = fit.ink.adjusted(-1, -1, 1, 1).translated(ContentsOrigin()) & Room();
    return QRegion(drawn).subtracted(QRegion(geometry()));
}

void FittedLabel::DrawOverhang(QPainter &parentPainter) const
{
    const QRegion overhang = Overhang();
    if (overhang.isEmpty() || isHidden())
        return;
    parentPainter.save();
    parentPainter.setClipRegion(overhang, Qt::IntersectClip);
    DrawShownText(parentPainter, contentsRect().translated(pos()));
    parentPainter.restore();
}

void FittedLabel::UpdateOverhang()
{
    const QRegion overhang = Overhang();
    if (overhang == m_paintedOverhang)
        return;
    if (QWidget *parent = parentWidget())
        parent->update(overhang.united(m_paintedOverhang));
    m_paintedOverhang = overhang;
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    // Where the text was set without the parent's knowing, its part outside
    // lands with the parent's next paint.
    UpdateOverhang();
    QPainter painter(this);
    DrawShownText(painter, contentsRect());
    // Only while the window has the keyboard: an inactive window looks as
    // it always has.
    if (hasFocus()) {
        const QRect ink = CurrentFit().ink.translated(contentsRect().topLeft());
        DrawFocusFrame(painter, UncoveredRect(*this), palette().color(foregroundRole()), ink.adjusted(-1, -1, 1, 1));
    }
}
