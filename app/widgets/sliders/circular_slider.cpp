/*
 * Turns presses, drags and releases on a ring into a slider position, with circulararc::Arc
 * mapping angles to values and back. The owner's value and the handle's position are kept apart:
 * setValue moves the position only while no drag is under way, and a drag moves only the position.
 * During a drag, moved reports the position at each step and released reports it at the end. Every
 * change of the arc or of the item's size emits arcChanged and positionChanged, so the QML
 * children placed from radius, handlePosition and progressSweep follow.
 */
#include "circular_slider.h"

#include <QCursor>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// How far beyond the track's band a press still counts, in pixels.
constexpr double kGrabSlack = 8;

} // namespace

CircularSlider::CircularSlider(QQuickItem *parent)
    : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    // Hover events let hoverMoveEvent show the pointing cursor over the part that can be grabbed.
    setAcceptHoverEvents(true);
    setFlag(ItemIsFocusScope, false);
}

void CircularSlider::setFrom(double from) {
    if (from == m_arc.from)
        return;
    m_arc.from = from;
    arcUpdated();
}

void CircularSlider::setTo(double to) {
    if (to == m_arc.to)
        return;
    m_arc.to = to;
    arcUpdated();
}

void CircularSlider::setStartAngle(double angle) {
    if (angle == m_arc.start)
        return;
    m_arc.start = angle;
    arcUpdated();
}

void CircularSlider::setSweepAngle(double angle) {
    // The sweep is held to 0 up to 360, so 400 becomes 360, a full ring.
    angle = std::clamp(angle, 0.0, 360.0);
    if (angle == m_arc.sweep)
        return;
    m_arc.sweep = angle;
    arcUpdated();
}

void CircularSlider::setTrackWidth(double width) {
    if (width == m_trackWidth)
        return;
    m_trackWidth = width;
    arcUpdated();
}

void CircularSlider::setHandleSize(double size) {
    if (size == m_handleSize)
        return;
    m_handleSize = size;
    arcUpdated();
}

// Every arc and width setter ends here. During a drag the position is only clamped into the new
// range; otherwise it goes back to the owner's value, clamped, so a value of 40 on a 5 to 30 range
// shows at 30. positionChanged is emitted even when the position is equal, because the angles or
// the radius behind handlePosition and progressSweep may have moved.
void CircularSlider::arcUpdated() {
    Q_EMIT arcChanged();
    // The range may have moved under the handle.
    setPosition(m_pressed ? m_arc.clamped(m_position) : m_arc.clamped(m_value));
    Q_EMIT positionChanged();
}

void CircularSlider::setValue(double value) {
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
    // During a drag the owner's value is stored, but the handle stays under the pointer.
    if (!m_pressed)
        setPosition(m_arc.clamped(value));
}

void CircularSlider::setPosition(double position) {
    if (position == m_position)
        return;
    m_position = position;
    Q_EMIT positionChanged();
}

void CircularSlider::setPressed(bool pressed) {
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    Q_EMIT pressedChanged();
}

double CircularSlider::radius() const {
    // Leaves half the wider of track and handle inside the item: a 300 by 200 item with track 18
    // and handle 12 gives 100 - 9 = 91. A tiny item gives 0, never a negative radius.
    return std::max(0.0,
                    std::min(width(), height()) / 2 - std::max(m_trackWidth, m_handleSize) / 2);
}

QPointF CircularSlider::handlePosition() const {
    return circulararc::pointAt(centre(), radius(), m_arc.angleOf(m_position));
}

double CircularSlider::progressSweep() const {
    // angleOf is not normalised, so this runs from 0 to the sweep: with start 150 and sweep 240, a
    // position in the middle of the range gives 120.
    return m_arc.angleOf(m_position) - m_arc.start;
}

bool CircularSlider::grabsAt(QPointF point) const {
    const QPointF handle = handlePosition();
    // First, a press within the handle's circle widened by the slack.
    if (std::hypot(point.x() - handle.x(), point.y() - handle.y()) <= m_handleSize / 2 + kGrabSlack)
        return true;
    const QPointF d = point - centre();
    const double band = std::max(m_trackWidth, m_handleSize) / 2 + kGrabSlack;
    // Next, the distance from the centre must lie within the band round the radius: with track 18,
    // handle 12 and slack 8, that is 17 either side.
    if (std::abs(std::hypot(d.x(), d.y()) - radius()) > band)
        return false;
    const double offset =
        circulararc::normalised(circulararc::angleOf(centre(), point) - m_arc.start);
    // Last, the point's angle past the start must lie on the arc, unless the arc is a full ring.
    return m_arc.sweep >= 360 || offset <= m_arc.sweep;
}

void CircularSlider::follow(QPointF point) {
    // The current position is passed as previous, so in the arc's gap the handle holds at the end
    // it was nearer to.
    setPosition(m_arc.valueAt(circulararc::angleOf(centre(), point), m_position));
}

void CircularSlider::mousePressEvent(QMouseEvent *event) {
    // A press off the band and the handle is ignored, so the items underneath get it.
    if (!grabsAt(event->position())) {
        event->ignore();
        return;
    }
    event->accept();
    // A drag round the ring is ours, not the sheet's or a list's.
    setKeepMouseGrab(true);
    // The press itself moves the handle to the pointer and emits moved, so a tap on the track
    // jumps there.
    setPressed(true);
    follow(event->position());
    Q_EMIT moved(m_position);
}

void CircularSlider::mouseMoveEvent(QMouseEvent *event) {
    // Moves are ignored unless this item accepted the press.
    if (!m_pressed)
        return;
    follow(event->position());
    Q_EMIT moved(m_position);
}

void CircularSlider::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_pressed)
        return;
    // The release point is followed once more, so released reports where the pointer left.
    follow(event->position());
    setKeepMouseGrab(false);
    setPressed(false);
    Q_EMIT released(m_position);
}

void CircularSlider::mouseUngrabEvent() {
    // Taken away (a popup, the window losing the mouse): the drag ends where it was.
    if (!m_pressed)
        return;
    setKeepMouseGrab(false);
    setPressed(false);
    Q_EMIT released(m_position);
}

void CircularSlider::hoverMoveEvent(QHoverEvent *event) {
    if (grabsAt(event->position()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QQuickItem::hoverMoveEvent(event);
}

void CircularSlider::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a size change moves the centre and the radius; a plain move of the item emits nothing.
    if (newGeometry.size() != oldGeometry.size()) {
        Q_EMIT arcChanged();
        Q_EMIT positionChanged();
    }
}
