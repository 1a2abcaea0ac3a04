#pragma once

// The track of the colour picker's saturation and brightness sliders: a
// bar `barHeight` high, centred in the item and `inset` in from either end,
// with round ends and a slight shadow, filled with a horizontal gradient
// from `startColor` to `endColor` (stops at 0.01 and 0.99). Each slider's
// track is its own painted item, so dragging one repaints only that one.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class ColourSliderTrack : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY changed)
    Q_PROPERTY(double barHeight READ barHeight WRITE setBarHeight NOTIFY changed)
    Q_PROPERTY(double inset READ inset WRITE setInset NOTIFY changed)

public:
    explicit ColourSliderTrack(QQuickItem *parent = nullptr);

    QColor startColor() const { return m_startColor; }
    void setStartColor(const QColor &colour);
    QColor endColor() const { return m_endColor; }
    void setEndColor(const QColor &colour);
    double barHeight() const noexcept { return m_barHeight; }
    void setBarHeight(double height);
    double inset() const noexcept { return m_inset; }
    void setInset(double inset);

    // Where the bar is drawn, in item coordinates.
    QRectF barRect() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor m_startColor = Qt::black;
    QColor m_endColor = Qt::white;
    double m_barHeight = 6;
    double m_inset = 12;
};
