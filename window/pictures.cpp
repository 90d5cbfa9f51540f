// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// The drawn pictures, compiled in: XPM is C, and Qt reads an XPM array
// directly, without a file, an image reader or its plugins to ask.
#include "arrow-hourglass-pointer.xpm"
#include "clock-16.xpm"
#include "clock-32.xpm"
#include "hourglass-pointer.xpm"

QImage Enlarged(const QImage &picture, int size)
{
    return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The clock face at whatever size is asked for, enlarged pixel for pixel
// from the drawn picture that divides it (or the larger one), never smoothed:
// a scaled screen asks Qt for sizes the icon does not list, which Qt would
// otherwise smooth from the nearest one, in colours the picture has not.
class ClockFaceEngine : public QIconEngine {
public:
    explicit ClockFaceEngine(std::span<const int> sizes)
        : m_sizes(sizes.begin(), sizes.end()), m_small(clock_16), m_large(clock_32)
    {
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // No larger than the largest listed, as Qt's own icons: a window
        // system gets every size as a property of the window.
        const int side
            = std::clamp(std::min(size.width(), size.height()), 1, ClockFaceSizes[std::size(ClockFaceSizes) - 1]);
        const QImage &source = side % m_large.width() == 0 || side % m_small.width() != 0 ? m_large : m_small;
        return QPixmap::fromImage(Enlarged(source, side));
    }

    // The clock face only ever goes to the window system, which takes each
    // picture at its pixel size: the listed size is drawn, whatever a scaled
    // screen's ratio (told by Xft.dpi under X). Qt 6.4 gives the size here
    // in device pixels, which would offer 32, 64, 96, 128, 256 and 256 again
    // at 2; Qt 6.8 gives it in the icon's own.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        return pixmap(scale > 0 ? (QSizeF(size) / scale).toSize() : size, mode, state);
#else
        Q_UNUSED(scale);
        return pixmap(size, mode, state);
#endif
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : m_sizes)
            sizes << QSize(size, size);
        return sizes;
    }

    QString key() const override
    {
        return u"orlavo-clock-face"_s;
    }
    QIconEngine *clone() const override
    {
        return new ClockFaceEngine(*this);
    }

private:
    QList<int> m_sizes;
    QImage m_small;
    QImage m_large;
};

} // namespace

QIcon ClockFaceIcon(std::span<const int> sizes)
{
    return QIcon(new ClockFaceEngine(sizes));
}

QCursor PointerCursor(Pointer pointer, qreal devicePixelRatio)
{
    const QImage picture(pointer == Pointer::Hourglass ? hourglass_pointer : arrow_hourglass_pointer);
    if (devicePixelRatio < 1.5)
        return QCursor(QPixmap::fromImage(picture), 0, 0);
    QPixmap doubled = QPixmap::fromImage(Enlarged(picture, 2 * picture.width()));
    doubled.setDevicePixelRatio(2);
    return QCursor(doubled, 0, 0);
}
