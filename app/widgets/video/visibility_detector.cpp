/*
 * Measures what fraction of a target item, or of itself without one, lies inside its window and
 * inside every clipping ancestor. It re-measures on its own geometry, visibility and scene
 * changes, and on the window's frames, visibility and size. Only a changed fraction is emitted,
 * and shownChanged follows only when isShown flips.
 */
#include "video/visibility_detector.h"

#include "utils/guarded.h"

#include <QQuickWindow>

VisibilityDetector::VisibilityDetector(QQuickItem *parent)
    : QQuickItem(parent) {}

void VisibilityDetector::setTarget(QQuickItem *target) {
    if (target == m_target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
    measure();
}

qreal VisibilityDetector::visibleFractionOf(const QQuickItem *item) {
    if (!item || !item->isVisible() || !item->window())
        return 0;
    const QQuickWindow *window = item->window();
    if (!window->isVisible() || window->visibility() == QWindow::Minimized)
        return 0;
    // Scene coordinates, so the item can be compared with the window and with its ancestors.
    const QRectF whole = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal area = whole.width() * whole.height();
    if (area <= 0)
        return 0;
    QRectF seen = whole.intersected(QRectF(0, 0, window->width(), window->height()));
    // Only clipping ancestors cut the area, and the walk stops once nothing is left. A 100x100
    // item at scene y -50 keeps 100x50, a fraction of 0.5.
    for (const QQuickItem *above = item->parentItem(); above && !seen.isEmpty();
         above = above->parentItem()) {
        if (above->clip())
            seen = seen.intersected(
                above->mapRectToScene(QRectF(0, 0, above->width(), above->height())));
    }
    if (seen.isEmpty())
        return 0;
    return qBound(0.0, seen.width() * seen.height() / area, 1.0);
}

void VisibilityDetector::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        followWindow(value.window);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        measure();
}

void VisibilityDetector::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    measure();
}

void VisibilityDetector::followWindow(QQuickWindow *window) {
    // Connections to the previous window are dropped before the new one is followed.
    for (const auto &connection : std::as_const(m_windowConnections))
        disconnect(connection);
    m_windowConnections.clear();
    m_window = window;
    if (!window)
        return;
    // The variadic lambda ignores signal arguments, so one slot fits all five signals.
    const auto again = guarded::slot("VisibilityDetector", [this](auto &&...) { measure(); });
    // A hidden window draws no frames: its showing and hiding are followed apart.
    m_windowConnections << connect(window, &QQuickWindow::afterAnimating, this, again)
                        << connect(window, &QWindow::visibleChanged, this, again)
                        << connect(window, &QWindow::visibilityChanged, this, again)
                        << connect(window, &QWindow::widthChanged, this, again)
                        << connect(window, &QWindow::heightChanged, this, again);
}

void VisibilityDetector::measure() {
    const qreal fraction = visibleFractionOf(m_target ? m_target.data() : this);
    // One is added because qFuzzyCompare cannot compare a value with zero.
    if (qFuzzyCompare(fraction + 1, m_fraction + 1))
        return;
    const bool wasShown = isShown();
    m_fraction = fraction;
    Q_EMIT visibleFractionChanged();
    if (wasShown != isShown())
        Q_EMIT shownChanged();
}
