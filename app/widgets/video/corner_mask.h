#pragma once

// Rounds the corners of what lies under it: paints, antialiased, the part
// of its box outside a rounded rectangle of `radius` in `color` (the colour
// of what is behind). It repaints only when its size or inputs change.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class CornerMask : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

public:
    explicit CornerMask(QQuickItem *parent = nullptr);

    double radius() const noexcept { return m_radius; }
    void setRadius(double radius);
    QColor color() const { return m_color; }
    void setColor(const QColor &colour);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    double m_radius = 20;
    QColor m_color = Qt::white;
};
