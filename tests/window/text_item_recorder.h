// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>

// A paint device that draws nothing and notes each text item drawn on it:
// one for each run of glyphs from one font, fallback fonts' runs included,
// with the baseline Qt's text layout puts it on and its width.
class TextItemRecorder : public QPaintDevice {
public:
    struct Item {
        qreal baseline;
        qreal width;
    };
    QList<Item> Items() const { return m_engine.items; }
    void Clear() { m_engine.items.clear(); }

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // The resolution of the pictures labels are drawn into, and room enough.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000 * 254 / (10 * m_like.metric(PdmDpiX));
        default:
            return m_like.metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &start, const QTextItem &item) override
        {
            items.append({start.y(), item.width()});
        }
        Type type() const override { return User; }

        QList<Item> items;
    };

    // QImage::metric() is protected; a subclass reaches it.
    struct Picture : QImage {
        Picture() : QImage(1, 1, QImage::Format_RGB32) {}
        using QImage::metric;
    };

    mutable Engine m_engine;
    Picture m_like;
};
