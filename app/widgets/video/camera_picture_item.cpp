#include "widgets/video/camera_picture_item.h"

#include <QPainter>

CameraPictureItem::CameraPictureItem(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(false);
}

void CameraPictureItem::paint(QPainter *painter) {
    if (m_picture.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSizeF fitted = QSizeF(m_picture.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2,
                        fitted.width(), fitted.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_picture);
}

void CameraPictureItem::showPicture(QImage picture) {
    const bool broken = picture.isNull();
    m_picture = std::move(picture);
    setLoading(false);
    if (broken != m_broken) {
        m_broken = broken;
        Q_EMIT brokenPictureChanged();
    }
    Q_EMIT pictureChanged();
    update();
}

void CameraPictureItem::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}
