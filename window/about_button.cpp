// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about_button.h"

#include "focus_frame.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

// Lets the style paint the whole button, then, while it has the focus, draws a focus frame on top
// from the style's focus rectangle and the text's ink.
void AboutButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect frame = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
    // The text's ink where the style centres its line.
    const QFontMetrics metrics = fontMetrics();
    const QRect line = style()->itemTextRect(metrics, frame, Qt::AlignCenter, true, text());
    // tightBoundingRect() counts from the baseline, so the ascent is added: a line top of 5,
    // ascent 20 and ink top -14 give 11.
    const QRect ink = metrics.tightBoundingRect(text()).translated(line.left(), line.top() + metrics.ascent());
    QPainter painter(this);
    DrawFocusFrame(painter, frame, palette().color(QPalette::ButtonText), ink.adjusted(-1, -1, 1, 1));
}
