#pragma once

// Paints the newest picture of a camera reader, centred and scaled to fit.
// It reads nothing itself: the video card owns the reader and hands it here.

#include "services/camera/camera_reader.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class CameraPictureItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CameraReader *reader READ reader WRITE setReader NOTIFY readerChanged)

public:
    explicit CameraPictureItem(QQuickItem *parent = nullptr);

    CameraReader *reader() const { return m_reader; }
    void setReader(CameraReader *reader);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void readerChanged();

private:
    QPointer<CameraReader> m_reader;
    QMetaObject::Connection m_pictureConnection;
};
