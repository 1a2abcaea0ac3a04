#pragma once

// The geometry of a circular slider: an arc that starts at an angle and
// sweeps clockwise, angles in degrees measured clockwise from the 3 o'clock
// direction (the screen's y axis points down), and a value range laid
// along it.

#include <QPointF>

namespace circulararc {

struct Arc {
    double from = 0;
    double to = 1;
    double start = 0;   // degrees
    double sweep = 360; // degrees, clockwise; 360 is a full ring

    // `value` clamped to the range.
    double clamped(double value) const;
    // The angle of `value` (clamped), not normalised: start up to start + sweep.
    double angleOf(double value) const;
    // The value under `angle`. Off the arc (in the gap of an arc that is not
    // a full ring) the value stays at the end on `previous`'s side, so that
    // a drag past an end holds there rather than jumping to the other one.
    double valueAt(double angle, double previous) const;
};

// 0 up to 360.
double normalised(double degrees);
// The angle of `point` seen from `centre`.
double angleOf(QPointF centre, QPointF point);
// The point at `angle` on the circle of `radius` round `centre`.
QPointF pointAt(QPointF centre, double radius, double angle);

} // namespace circulararc
