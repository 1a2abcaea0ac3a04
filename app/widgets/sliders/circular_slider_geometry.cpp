/*
 * Converts between points on screen, angles in degrees and values laid along an arc. Angles are
 * wrapped into 0 up to 360 and run clockwise, since the screen's y axis points down.
 */
#include "circular_slider_geometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace circulararc {

double normalised(double degrees) {
    const double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -30 stays -30 and is lifted to 330.
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

double angleOf(QPointF centre, QPointF point) {
    const QPointF d = point - centre;
    return normalised(qRadiansToDegrees(std::atan2(d.y(), d.x())));
}

QPointF pointAt(QPointF centre, double radius, double angle) {
    const double radians = qDegreesToRadians(angle);
    return centre + QPointF(radius * std::cos(radians), radius * std::sin(radians));
}

double Arc::clamped(double value) const {
    return std::clamp(value, std::min(from, to), std::max(from, to));
}

double Arc::angleOf(double value) const {
    // An empty range puts every value at the start and avoids a division by zero.
    if (to == from)
        return start;
    // Linear along the sweep: from 5, to 30, start 150 and sweep 240 put the value 17.5 at 150 +
    // 0.5 * 240 = 270.
    return start + (clamped(value) - from) / (to - from) * sweep;
}

double Arc::valueAt(double angle, double previous) const {
    const double offset = normalised(angle - start);
    if (sweep >= 360 || offset <= sweep)
        return from + offset / std::max(sweep, 1e-9) * (to - from);
    const double middle = (from + to) / 2;
    // In the gap, the end is chosen by where previous lies against the middle. Comparing with to
    // >= from keeps this right for a reversed range: from 30 to 5 with previous 28 returns 30.
    const bool nearTo = (to >= from) == (clamped(previous) >= middle);
    return nearTo ? to : from;
}

} // namespace circulararc
