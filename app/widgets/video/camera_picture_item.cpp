/*
 * Paints the reader's current picture letterboxed: scaled to fit with its aspect ratio kept, then
 * centred. A repaint is scheduled when the reader reports a new picture and when the reader is
 * replaced, with at most one picture connection held at a time.
 */
#include "video/camera_picture_item.h"

#include <QPainter>

CameraPictureItem::CameraPictureItem(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(false);
}

void CameraPictureItem::setReader(CameraReader *reader) {
    if (reader == m_reader)
        return;
    disconnect(m_pictureConnection);
    m_reader = reader;
    if (reader)
        m_pictureConnection =
            connect(reader, &CameraReader::pictureChanged, this, [this] { update(); });
    Q_EMIT readerChanged();
    update();
}

void CameraPictureItem::paint(QPainter *painter) {
    if (!m_reader)
        return;
    const QImage &picture = m_reader->picture();
    if (picture.isNull() || width() <= 0 || height() <= 0)
        return;
    // A 640x480 picture in a 200x200 item fits to 200x150, placed at (0, 25).
    const QSizeF fitted = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2,
                        fitted.width(), fitted.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, picture);
}
