#pragma once

// A card icon of the application's asset bundle, drawn in one colour over
// the drawing's own shape. `path` is relative to the card-icon folder
// ("2-Lights/bulb-on.svg"); `drawn` says whether a picture came out of it,
// so that the owner can show its glyph instead. A path that could leave the
// card-icon folder is never read.

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CardIconPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool drawn READ isDrawn NOTIFY drawnChanged)

public:
    explicit CardIconPicture(QQuickItem *parent = nullptr);

    const QString &path() const noexcept { return m_path; }
    void setPath(const QString &path);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool isDrawn() const noexcept { return !m_image.isNull(); }

    // Whether a stored card-icon path names a file inside the card-icon
    // folder: relative, no parent or empty segments, no scheme, an SVG file.
    static bool isSafePath(const QString &path);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void pathChanged();
    void colorChanged();
    void drawnChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void rebuild();

    QString m_path;
    QColor m_color = Qt::black;
    QImage m_image;
};
