#pragma once

#include <QFont>
#include <QLabel>

// A one-line label whose text, when it does not fit, is drawn smaller until
// it does, down to a readable floor; below that it is elided rather than cut
// through a glyph. The label's place, size and text() stay as they are.
class FittedLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The smallest size a text is drawn at, in points.
    static constexpr qreal FloorPointSize = 6.0;

    // What the label draws: its own font and text where they fit.
    QFont ShownFont() const;
    QString ShownText() const;
    // Draws the shown text into `area`, which stands for the contents rectangle;
    // nothing beyond the painter's own clip cuts it.
    void DrawShownText(QPainter &painter, const QRect &area) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Fit {
        QString text;
        QFont font;
        QSize area;
        QString shownText;
        QFont shownFont;
        qreal shiftUp = 0;
        qreal shiftRight = 0;
    };
    struct SizeSearch {
        QFont font;
        QSize area;
        QSizeF needed;
        qreal pointSize = 0;
        qreal shiftUp = 0;
        qreal shiftRight = 0;
        bool elided = false;
    };
    const Fit &CurrentFit() const;
    int DrawingFlags() const;

    mutable Fit m_fit;
    mutable SizeSearch m_lastSearch;
};
