/*
 * Keeps a grab of the window and paints the part of it under this item.
 */
#include "main/palette_snapshot.h"

#include <QPainter>
#include <QQuickWindow>

PaletteSnapshot::PaletteSnapshot(QQuickItem *parent)
    : QQuickPaintedItem(parent) {}

bool PaletteSnapshot::capture() {
    QQuickWindow *view = window();
    if (view == nullptr || !view->isExposed())
        return false;
    m_image = view->grabWindow();
    update();
    return !m_image.isNull();
}

void PaletteSnapshot::clear() {
    m_image = QImage();
    update();
}

void PaletteSnapshot::paint(QPainter *painter) {
    if (m_image.isNull())
        return;
    // The picture is of the whole window; this item covers it.
    const QPointF origin = mapToScene(QPointF(0, 0));
    const qreal ratio = m_image.devicePixelRatio();
    // Scene coordinates are logical and the grab is in device pixels: an item at (10, 20) sized
    // 100 by 50 with ratio 2 reads the source rectangle (20, 40, 200, 100).
    const QRectF source(origin * ratio, size() * ratio);
    painter->drawImage(QRectF(QPointF(0, 0), size()), m_image, source);
}
