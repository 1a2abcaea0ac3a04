/*
 * Loads a picture from the Qt resources whenever asset changes. On each paint it scales the
 * picture to fit the item, gives every pixel the colour `color` while keeping its alpha, and draws
 * it centred. The image is loaded only in setAsset, so a change of size or colour repaints from
 * the same image.
 */
#include "tinted_picture.h"

#include "utils/log_categories.h"

#include <QPainter>

TintedPicture::TintedPicture(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void TintedPicture::setAsset(const QString &asset) {
    if (asset == m_asset)
        return;
    m_asset = asset;
    // Only the bundle's own files: the path is taken inside it.
    m_picture = asset.isEmpty() || asset.contains(QLatin1String(".."))
                    ? QImage()
                    : QImage(QStringLiteral(":/") + asset);
    // An empty asset is no error; any other path that yields no image, including one containing
    // '..', is logged.
    if (!asset.isEmpty() && m_picture.isNull())
        qCWarning(lcUi) << "No picture" << asset << "in the asset bundle";
    Q_EMIT assetChanged();
    update();
}

void TintedPicture::setColor(const QColor &colour) {
    if (colour == m_color)
        return;
    m_color = colour;
    Q_EMIT colorChanged();
    update();
}

void TintedPicture::paint(QPainter *painter) {
    if (m_picture.isNull())
        return;
    const QSize size = boundingRect().size().toSize();
    if (size.isEmpty())
        return;
    QImage tinted = m_picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tint(&tinted);
    // SourceIn keeps each pixel's alpha and takes the fill's colour: a half-transparent pixel
    // becomes `color` at half opacity.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(tinted.rect(), m_color);
    tint.end();
    // KeepAspectRatio can leave one side short, and the offset centres the image: a square picture
    // in a 100 by 60 item is drawn at 60 by 60, at x 20.
    painter->drawImage(
        QPointF((size.width() - tinted.width()) / 2.0, (size.height() - tinted.height()) / 2.0),
        tinted);
}
