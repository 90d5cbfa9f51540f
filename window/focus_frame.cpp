// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focus_frame.h"

#include <QBrush>
#include <QPainter>
#include <QWidget>

void DrawFocusFrame(QPainter &painter, const QRect &frame, const QColor &colour, const QRegion &text)
{
    if (frame.width() < 2 || frame.height() < 2)
        return;
    painter.save();
    painter.setClipRegion(QRegion(frame).subtracted(text), Qt::IntersectClip);
    // The dots start on the frame's corner, so that they stay where they are
    // as the window is moved or mirrored.
    painter.setBrushOrigin(frame.topLeft());
    const QBrush dots(colour, Qt::Dense4Pattern);
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), dots);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), dots);
    painter.fillRect(QRect(frame.left(), frame.top() + 1, 1, frame.height() - 2), dots);
    painter.fillRect(QRect(frame.right(), frame.top() + 1, 1, frame.height() - 2), dots);
    painter.restore();
}

QRect UncoveredRect(const QWidget &widget)
{
    // The window's rows overlap by a pixel and its button lies over the ends
    // of two figure lines: what a sibling made later covers is out of sight.
    QRegion uncovered(widget.rect());
    const QWidget *parent = widget.parentWidget();
    if (!parent)
        return widget.rect();
    bool above = false;
    for (const QObject *child : parent->children()) {
        const auto *sibling = qobject_cast<const QWidget *>(child);
        if (above && sibling && !sibling->isHidden())
            uncovered -= QRegion(sibling->geometry().translated(-widget.pos()));
        above = above || child == &widget;
    }
    QRect largest;
    for (const QRect &part : uncovered) {
        if (qint64(part.width()) * part.height() > qint64(largest.width()) * largest.height())
            largest = part;
    }
    return largest;
}
