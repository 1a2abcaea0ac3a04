/*
 * Covers the four corners of its box with the mask colour, leaving a rounded rectangle open. Each
 * setter repaints only on a real change.
 */
#include "corner_mask.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

CornerMask::CornerMask(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void CornerMask::setRadius(double radius) {
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT changed();
    update();
}

void CornerMask::setColor(const QColor &colour) {
    if (colour == m_color)
        return;
    m_color = colour;
    Q_EMIT changed();
    update();
}

void CornerMask::paint(QPainter *painter) {
    const QRectF box = boundingRect();
    // The radius is clamped to half the smaller side: 20 in a 30x100 box gives 15. A zero or
    // negative result paints nothing.
    const double radius = std::min({m_radius, box.width() / 2, box.height() / 2});
    if (radius <= 0)
        return;
    QPainterPath outside;
    outside.addRect(box);
    QPainterPath inside;
    inside.addRoundedRect(box, radius, radius);
    painter->setRenderHint(QPainter::Antialiasing);
    // The box minus the rounded rectangle leaves just the four corner pieces.
    painter->fillPath(outside.subtracted(inside), m_color);
}
