#pragma once

// An arc stroked round the item's centre, antialiased: one colour, or a
// sweep gradient whose colours are spread evenly round the full circle,
// the first at 3 o'clock, going clockwise. Angles as CircularSlider has
// them. It repaints only when one of its inputs changes, so a track that
// stands still costs nothing while a handle moves over it.

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CircularTrack : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY changed)
    Q_PROPERTY(double startAngle READ startAngle WRITE setStartAngle NOTIFY changed)
    Q_PROPERTY(double sweepAngle READ sweepAngle WRITE setSweepAngle NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    // When given, the sweep gradient's colours in place of `color`.
    Q_PROPERTY(QVariantList gradient READ gradient WRITE setGradient NOTIFY changed)
    // Round ends on an arc that is not a full ring.
    Q_PROPERTY(bool roundCap READ roundCap WRITE setRoundCap NOTIFY changed)

public:
    explicit CircularTrack(QQuickItem *parent = nullptr);

    double radius() const noexcept { return m_radius; }
    void setRadius(double radius);
    double lineWidth() const noexcept { return m_lineWidth; }
    void setLineWidth(double width);
    double startAngle() const noexcept { return m_startAngle; }
    void setStartAngle(double angle);
    double sweepAngle() const noexcept { return m_sweepAngle; }
    void setSweepAngle(double angle);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QVariantList gradient() const;
    void setGradient(const QVariantList &colours);
    bool roundCap() const noexcept { return m_roundCap; }
    void setRoundCap(bool roundCap);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    template<class T>
    void set(T &member, const T &value);

    double m_radius = 0;
    double m_lineWidth = 1;
    double m_startAngle = 0;
    double m_sweepAngle = 360;
    QColor m_color = Qt::black;
    QList<QColor> m_gradient;
    bool m_roundCap = true;
};
