/*
 * Keeps a camera position within 0 to count - 1, and at 0 when count is 0. Every change of
 * position goes through moveTo, which emits indexChanged and boundsChanged only when the position
 * actually changes.
 */
#include "modules/main/cameras/camera_carousel.h"

#include <algorithm>

CameraCarousel::CameraCarousel(int count, int index, QObject *parent)
    : QObject(parent)
    , m_count(std::max(count, 0)) {
    // Example: a count of 3 with index 7 gives 2; a count of 0 gives an upper bound of 0, so the
    // index is 0.
    m_index = std::clamp(index, 0, std::max(m_count - 1, 0));
}

void CameraCarousel::setCount(int count) {
    count = std::max(count, 0);
    if (count == m_count)
        return;
    m_count = count;
    Q_EMIT countChanged();
    // Example: at index 4, a count going from 5 to 3 moves to 2. A position still in range stays
    // where it is, but the arrows' bounds may change, so only boundsChanged is emitted.
    if (m_index > std::max(m_count - 1, 0))
        moveTo(std::max(m_count - 1, 0));
    else
        Q_EMIT boundsChanged();
}

void CameraCarousel::setIndex(int index) {
    moveTo(std::clamp(index, 0, std::max(m_count - 1, 0)));
}

void CameraCarousel::previous() {
    if (canGoPrevious())
        moveTo(m_index - 1);
}

void CameraCarousel::next() {
    if (canGoNext())
        moveTo(m_index + 1);
}

void CameraCarousel::reset() {
    moveTo(0);
}

void CameraCarousel::moveTo(int index) {
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT indexChanged();
    Q_EMIT boundsChanged();
}
