#pragma once

// A still picture of the window as it looks now, for the palette cross-fade:
// taken just before the palette changes and faded out over the new look.

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class PaletteSnapshot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PaletteSnapshot(QQuickItem *parent = nullptr);

    // Takes the picture; false when the window shows nothing yet (then
    // there is nothing to fade from).
    Q_INVOKABLE bool capture();
    // Lets the picture go once it is no longer shown.
    Q_INVOKABLE void clear();

    void paint(QPainter *painter) override;

private:
    QImage m_image;
};
