/*
 * Draws a card-icon SVG as a cached image sized to the item in device pixels. A change of path,
 * colour or size rebuilds the image through rebuild(). rebuild() also emits drawnChanged when the
 * image appears or disappears. paint() only scales the cached image into the item.
 */
#include "card_icon_picture.h"

#include "services/card_icons_service.h"

#include <QPainter>
#include <QQuickWindow>

CardIconPicture::CardIconPicture(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

bool CardIconPicture::isSafePath(const QString &path) {
    // Checks run in order: SVG suffix, then absolute paths, backslashes or colons, then any empty,
    // "." or ".." segment, so "a//b.svg" and "../x.svg" both fail.
    if (path.isEmpty() || !path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return false;
    if (path.startsWith(u'/') || path.contains(u'\\') || path.contains(u':'))
        return false;
    const QStringList segments = path.split(u'/');
    for (const QString &segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    }
    return true;
}

void CardIconPicture::setPath(const QString &path) {
    if (path == m_path)
        return;
    m_path = path;
    Q_EMIT pathChanged();
    rebuild();
}

void CardIconPicture::setColor(const QColor &color) {
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    rebuild();
}

void CardIconPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        rebuild();
}

void CardIconPicture::rebuild() {
    const bool wasDrawn = isDrawn();
    // A 24 by 24 item in a window with pixel ratio 2 gets a 48 by 48 image.
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QSize size = (QSizeF(width(), height()) * scale).toSize();
    // Before it has a size, it still tells whether the icon can be drawn.
    if (size.isEmpty())
        size = CardIconsService::kDefaultIconSize;
    // A rejected path leaves a null image, so drawn turns false.
    m_image =
        isSafePath(m_path) ? CardIconsService::buildIconWithPath(m_path, m_color, size) : QImage();
    if (wasDrawn != isDrawn())
        Q_EMIT drawnChanged();
    update();
}

void CardIconPicture::paint(QPainter *painter) {
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), m_image);
}
