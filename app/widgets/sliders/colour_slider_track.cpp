/*
 * Paints a horizontal bar with round ends, a two-layer shadow and a left-to-right gradient. Each
 * of the four setters emits changed and asks for a repaint only on a real change. barRect gives
 * the same rectangle that paint fills, so a handle can be placed against it.
 */
#include "colour_slider_track.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

ColourSliderTrack::ColourSliderTrack(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void ColourSliderTrack::setStartColor(const QColor &colour) {
    if (colour == m_startColor)
        return;
    m_startColor = colour;
    Q_EMIT changed();
    update();
}

void ColourSliderTrack::setEndColor(const QColor &colour) {
    if (colour == m_endColor)
        return;
    m_endColor = colour;
    Q_EMIT changed();
    update();
}

void ColourSliderTrack::setBarHeight(double height) {
    if (height == m_barHeight)
        return;
    m_barHeight = height;
    Q_EMIT changed();
    update();
}

void ColourSliderTrack::setInset(double inset) {
    if (inset == m_inset)
        return;
    m_inset = inset;
    Q_EMIT changed();
    update();
}

QRectF ColourSliderTrack::barRect() const {
    // The width is the item's less the inset at each end, never negative, and the bar is centred
    // vertically: a 200 by 20 item with inset 12 and bar height 6 gives x 12, y 7, width 176.
    return QRectF(m_inset, (height() - m_barHeight) / 2, std::max(0.0, width() - 2 * m_inset),
                  m_barHeight);
}

void ColourSliderTrack::paint(QPainter *painter) {
    const QRectF bar = barRect();
    // An item no wider than twice the inset draws nothing.
    if (bar.width() <= 0)
        return;
    // The corner radius is one more than half the bar's height; the fill clamps it back to half
    // the height, while the shadow layers keep the rounder corners.
    const double radius = m_barHeight / 2 + 1;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // A low shadow: two soft layers just below the bar.
    struct Layer {
        double grow, drop, alpha;
    };
    for (const Layer &layer : {Layer{1.0, 1.2, 0.10}, Layer{0.5, 0.8, 0.16}}) {
        painter->setBrush(QColor::fromRgbF(0, 0, 0, layer.alpha));
        // Each layer is grow wider on every side and shifted down by drop: the outer layer runs
        // from 0.2 below the bar's top to 2.2 below its bottom, and the inner one from 0.3 to 1.3.
        painter->drawRoundedRect(bar.adjusted(-layer.grow, -layer.grow + layer.drop, layer.grow,
                                              layer.grow + layer.drop),
                                 radius + layer.grow, radius + layer.grow);
    }
    QLinearGradient fill(bar.topLeft(), bar.topRight());
    // Before 0.01 and after 0.99 the two end colours hold flat.
    fill.setColorAt(0.01, m_startColor);
    fill.setColorAt(0.99, m_endColor);
    painter->setBrush(fill);
    QPainterPath path;
    path.addRoundedRect(bar, std::min(radius, bar.height() / 2),
                        std::min(radius, bar.height() / 2));
    painter->drawPath(path);
}
