// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_layout.h"

#include <QList>
#include <algorithm>

namespace WindowLayout {

namespace {

// The window's other controls, in pixels.
QList<QRect> OtherControls(const LabelPlace &place)
{
    QList<QRect> others{FromTwips(ButtonTwips)};
    for (const LabelPlace &other : Labels) {
        // Compared by address, so `place` must be an element of Labels itself; a copy would find
        // its original among its neighbours.
        if (&other != &place)
            others << FromTwips(other.twips);
    }
    return others;
}

// The headline's right edge, the first column past the texts.
int RightMargin()
{
    const auto headline = std::find_if(Labels.begin(), Labels.end(), [](const LabelPlace &place) {
        return place.name == Countdown::LabelName::lSeconds;
    });
    // Left plus width, as QRect::right() is one less: 14 + 274 = 288.
    return FromTwips(headline->twips).left() + FromTwips(headline->twips).width();
}

bool RowsMeet(const QRect &a, const QRect &b)
{
    // Both ends are inclusive, so one shared pixel row is enough.
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool ColumnsMeet(const QRect &a, const QRect &b)
{
    return a.left() <= b.right() && b.left() <= a.right();
}

} // namespace

QRect TextRoom(const LabelPlace &place)
{
    const QRect own = FromTwips(place.twips);
    const QList<QRect> others = OtherControls(place);

    int right = RightMargin(); // exclusive
    for (const QRect &other : others) {
        // For "Today:" at 14 the date at 63 is the limit, leaving 49 px.
        if (RowsMeet(other, own) && other.left() > own.left())
            right = std::min(right, other.left());
    }
    QRect room(QPoint(own.left(), own.top()), QPoint(right - 1, own.bottom()));

    int top = 0;
    int bottom = FromTwips(ClientTwips).height() - 1;
    // Tested against the widened room, so the right edge has to be settled first.
    for (const QRect &other : others) {
        if (!ColumnsMeet(other, room))
            continue;
        // The seconds row ends on pixel row 91, where the minutes row starts: bottom + 1 is 92,
        // and the clamp to own.top() keeps the room from starting below the label's own top.
        if (other.top() < own.top())
            top = std::max(top, std::min(other.bottom() + 1, own.top()));
        else if (other.bottom() > own.bottom())
            bottom = std::min(bottom, std::max(other.top() - 1, own.bottom()));
    }
    room.setTop(top);
    room.setBottom(bottom);
    return room;
}

} // namespace WindowLayout
