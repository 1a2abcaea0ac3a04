#pragma once

// Small answers the shared screen elements need from the application core,
// for QML: `DeviceInfo.isTablet(width, height)`, `Assets.url("assets/...")`.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class DeviceInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // getDeviceType of a window of that size answers Tablet.
    Q_INVOKABLE bool isTablet(qreal windowWidth, qreal windowHeight) const;
};

class Assets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The address of an asset path of the bundle, such as
    // "assets/images/Info_240px.png"; empty for an empty path.
    Q_INVOKABLE QUrl url(const QString &assetPath) const;
};
