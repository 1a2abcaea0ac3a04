#pragma once

// A picture of the asset bundle drawn in one colour: every pixel takes
// `color` at the picture's own opacity, so one drawing serves every palette.

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TintedPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A path of the asset bundle, such as "assets/images/audio_off.png".
    Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY assetChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Whether the asset could be read.
    Q_PROPERTY(bool ready READ isReady NOTIFY assetChanged)

public:
    explicit TintedPicture(QQuickItem *parent = nullptr);

    QString asset() const { return m_asset; }
    void setAsset(const QString &asset);
    QColor color() const { return m_color; }
    void setColor(const QColor &colour);
    bool isReady() const { return !m_picture.isNull(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void assetChanged();
    void colorChanged();

private:
    QString m_asset;
    QImage m_picture;
    QColor m_color = Qt::black;
};
