/*
 * Paints an arc or a full ring with QPainter. Its properties all go through one setter template,
 * which emits changed and schedules a repaint only when the value really differs. paint draws
 * nothing for a zero or negative line width, radius or sweep. It takes a conical gradient over the
 * flat colour when at least two colours are given, and turns the clockwise degrees into QPainter's
 * own angle units.
 */
#include "circular_track.h"

#include <QConicalGradient>
#include <QPainter>

CircularTrack::CircularTrack(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

template<class T>
void CircularTrack::set(T &member, const T &value) {
    // An equal value, including an equal gradient list, causes no repaint.
    if (member == value)
        return;
    member = value;
    Q_EMIT changed();
    update();
}

void CircularTrack::setRadius(double radius) {
    set(m_radius, radius);
}

void CircularTrack::setLineWidth(double width) {
    set(m_lineWidth, width);
}

void CircularTrack::setStartAngle(double angle) {
    set(m_startAngle, angle);
}

void CircularTrack::setSweepAngle(double angle) {
    set(m_sweepAngle, angle);
}

void CircularTrack::setColor(const QColor &color) {
    set(m_color, color);
}

QVariantList CircularTrack::gradient() const {
    QVariantList colours;
    for (const QColor &colour : m_gradient)
        colours.append(colour);
    return colours;
}

void CircularTrack::setGradient(const QVariantList &colours) {
    QList<QColor> gradient;
    // Each entry goes through QVariant's conversion to QColor; one that cannot convert gives a
    // default, invalid colour.
    for (const QVariant &colour : colours)
        gradient.append(colour.value<QColor>());
    set(m_gradient, gradient);
}

void CircularTrack::setRoundCap(bool roundCap) {
    set(m_roundCap, roundCap);
}

void CircularTrack::paint(QPainter *painter) {
    if (m_lineWidth <= 0 || m_radius <= 0 || m_sweepAngle <= 0)
        return;
    const QPointF centre(width() / 2, height() / 2);
    QBrush brush(m_color);
    // A single colour makes no gradient, so a list of one falls back to color.
    if (m_gradient.size() >= 2) {
        // QConicalGradient runs counter-clockwise from its angle; these
        // colours run clockwise from 3 o'clock, so they go in backwards.
        QConicalGradient sweep(centre, 0);
        const qsizetype last = m_gradient.size() - 1;
        for (qsizetype i = 0; i <= last; ++i)
            sweep.setColorAt(1.0 - double(i) / double(last), m_gradient[i]);
        brush = QBrush(sweep);
    }
    const bool ring = m_sweepAngle >= 360;
    // A full ring has no ends, so its cap stays flat.
    QPen pen(brush, m_lineWidth, Qt::SolidLine, m_roundCap && !ring ? Qt::RoundCap : Qt::FlatCap);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const QRectF box(centre.x() - m_radius, centre.y() - m_radius, 2 * m_radius, 2 * m_radius);
    if (ring) {
        // A full ring is drawn as an ellipse in the same square box.
        painter->drawEllipse(box);
        return;
    }
    // QPainter counts angles counter-clockwise, in sixteenths of a degree.
    painter->drawArc(box, qRound(-m_startAngle * 16), qRound(-m_sweepAngle * 16));
}
