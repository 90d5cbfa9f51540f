// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QRect>
#include <QRegion>

class QPainter;
class QWidget;

// Draws where the keyboard focus is, in the program's own look: a dotted
// rectangle one pixel wide along the inside of `frame`, every other pixel in
// `colour`, as the classic desktop drew it. Nothing is drawn on `text`, so
// that the frame never covers a glyph, whatever the text's size or side.
void DrawFocusFrame(QPainter &painter, const QRect &frame, const QColor &colour, const QRegion &text);

// The largest rectangle of `widget` that its siblings above it leave in
// sight, in its own coordinates: a frame drawn there is seen all round.
QRect UncoveredRect(const QWidget &widget);
