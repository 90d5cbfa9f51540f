// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text_line.h"

#include <QFont>
#include <QLabel>
#include <QRegion>
#include <functional>
#include <optional>

// A one-line label whose text stands on its own font's baseline and, when it
// does not fit the label, first takes the room its parent lends it around the
// label, and only then is drawn smaller until it fits, down to a readable
// floor; below that it is elided rather than cut through a glyph. The
// label's place, size and text() stay as they are; what its text draws
// outside the label the parent paints (DrawOverhang). The text stands against
// the side its alignment gives, in the label's layout direction unless the
// alignment is absolute.
class FittedLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The smallest size a text is drawn at, in points.
    static constexpr qreal FloorPointSize = 6.0;

    // Sets the text as QLabel::setText does. A QLabel that can take the
    // focus keeps a text document beside its text, for selecting with the
    // keyboard, made when the text is set, at the polish and at focus in,
    // and laid out in the application's font at every change of text. This
    // label draws its own line and offers no selection, so it passes those
    // moments without a focus policy: the six figures' documents cost 4 ms
    // before the window first shows.
    void SetText(const QString &text);

    // The direction the text reads in as a paragraph; by default that of its
    // first letter with a direction. Where the line stands is the alignment's.
    void SetTextDirection(Qt::LayoutDirection direction);

    // What a screen reader hears for the label, worked out from its text
    // when the screen reader asks: a label whose text changes every second
    // then stays quiet as it changes, instead of having each new text
    // announced as its new name. Without it the label speaks its text as
    // QLabel does.
    using Speech = std::function<QString(const QString &text)>;
    void SpeakAs(Speech speech);
    QString SpokenText() const;

    // Where the text may draw, in the parent's coordinates: free room around
    // the label that touches no other control. The text still stands against
    // the label's edge. Without a room the label's own rectangle is all.
    void SetRoom(const QRect &room);
    QRect Room() const;

    // What the label draws: its own font and text where they fit.
    QFont ShownFont() const;
    QString ShownText() const;
    const TextLine &ShownLine() const;
    // Draws the shown text into `area`, which stands for the contents rectangle;
    // nothing beyond the painter's own clip cuts it.
    void DrawShownText(QPainter &painter, const QRect &area) const;

    // The part of the parent, outside the label, that the text draws on.
    QRegion Overhang() const;
    // For the parent's paint event: draws that part, in the parent's coordinates.
    void DrawOverhang(QPainter &parentPainter) const;
    // Fits the text now and has the parent repaint what its overhang takes or
    // gives back; called before a paint, the parent's part lands in the same one.
    void UpdateOverhang();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    struct Fit {
        QString text;
        QFont font;
        QSize area;
        QRect room;              // in contents coordinates
        Qt::Alignment alignment; // as it applies in the label's direction
        Qt::LayoutDirection direction;
        std::optional<TextLine> shown;
        QPointF start; // the shown line's start on its baseline, in contents coordinates
        QRect ink;     // whole pixels, in contents coordinates
    };
    struct SizeSearch {
        QFont font;
        QSize area;
        QRect room;
        QSizeF needed;
        qreal pointSize = 0;
    };
    void WithoutFocusPolicy(const std::function<void()> &step);
    const Fit &CurrentFit() const;
    QRect RoomInContents() const;
    QPoint ContentsOrigin() const; // the contents rectangle's top left, in the parent

    Speech m_speech;
    std::optional<QRect> m_room;
    Qt::LayoutDirection m_textDirection = Qt::LayoutDirectionAuto;
    mutable Fit m_fit;
    mutable std::optional<SizeSearch> m_lastSearch;
    QRegion m_paintedOverhang;
};
