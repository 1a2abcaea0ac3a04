#pragma once

// A slider along an arc: a press on the track (or the handle) and a drag
// move the handle round the arc, held at its ends; the value is reported
// only when the drag ends. It draws nothing itself: the track, the progress
// and the handle are its children, placed from `radius`, `handlePosition`
// and `progressSweep`.
//
//   CircularSlider {
//       width: 300; height: 300
//       from: 5; to: 30; startAngle: 150; sweepAngle: 240
//       value: sheetState.sliderValue
//       onReleased: value => sheetState.setPointReleased(value)
//       CircularTrack { anchors.fill: parent; radius: parent.radius; ... }
//   }
//
// The owner's `value` moves the handle when it changes, except during a
// drag; after a drag the handle stays where it was let go until the owner
// gives another value.

#include "circular_slider_geometry.h"

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class CircularSlider : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double from READ from WRITE setFrom NOTIFY arcChanged)
    Q_PROPERTY(double to READ to WRITE setTo NOTIFY arcChanged)
    // Degrees clockwise from 3 o'clock.
    Q_PROPERTY(double startAngle READ startAngle WRITE setStartAngle NOTIFY arcChanged)
    Q_PROPERTY(double sweepAngle READ sweepAngle WRITE setSweepAngle NOTIFY arcChanged)
    // The widths of the track and the handle: the arc runs through the
    // middle of the wider, inside the item.
    Q_PROPERTY(double trackWidth READ trackWidth WRITE setTrackWidth NOTIFY arcChanged)
    Q_PROPERTY(double handleSize READ handleSize WRITE setHandleSize NOTIFY arcChanged)
    // The owner's value.
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    // Where the handle is: the value it shows, in the range.
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(double radius READ radius NOTIFY arcChanged)
    Q_PROPERTY(QPointF handlePosition READ handlePosition NOTIFY positionChanged)
    // Degrees from the start of the arc to the handle.
    Q_PROPERTY(double progressSweep READ progressSweep NOTIFY positionChanged)

public:
    explicit CircularSlider(QQuickItem *parent = nullptr);

    double from() const noexcept { return m_arc.from; }
    void setFrom(double from);
    double to() const noexcept { return m_arc.to; }
    void setTo(double to);
    double startAngle() const noexcept { return m_arc.start; }
    void setStartAngle(double angle);
    double sweepAngle() const noexcept { return m_arc.sweep; }
    void setSweepAngle(double angle);
    double trackWidth() const noexcept { return m_trackWidth; }
    void setTrackWidth(double width);
    double handleSize() const noexcept { return m_handleSize; }
    void setHandleSize(double size);
    double value() const noexcept { return m_value; }
    void setValue(double value);

    double position() const noexcept { return m_position; }
    bool isPressed() const noexcept { return m_pressed; }
    double radius() const;
    QPointF centre() const { return QPointF(width() / 2, height() / 2); }
    QPointF handlePosition() const;
    double progressSweep() const;

    // Whether a press at `point` (item coordinates) takes the slider: on the
    // arc's band, or on the handle.
    bool grabsAt(QPointF point) const;

Q_SIGNALS:
    void arcChanged();
    void valueChanged();
    void positionChanged();
    void pressedChanged();
    // During a drag, at every move.
    void moved(double value);
    // When the drag ends (a tap on the track counts as one).
    void released(double value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void setPosition(double position);
    void setPressed(bool pressed);
    void follow(QPointF point);
    void arcUpdated();

    circulararc::Arc m_arc;
    double m_trackWidth = 18;
    double m_handleSize = 12;
    double m_value = 0;
    double m_position = 0;
    bool m_pressed = false;
};
