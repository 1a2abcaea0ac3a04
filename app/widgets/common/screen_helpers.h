#pragma once

// Small answers the shared screen elements need from the application core,
// for QML: `DeviceInfo.isTablet(width, height)`, `Assets.url("assets/...")`,
// `OnScreenKeyboard.height`.

#include <QObject>
#include <QRectF>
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

// The on-screen keyboard's height: zero while none is open. (Qt.inputMethod
// reaches QML as a bare QObject, so page frames read it here.)
class OnScreenKeyboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal height READ height NOTIFY heightChanged)

public:
    explicit OnScreenKeyboard(QObject *parent = nullptr);

    qreal height() const;

Q_SIGNALS:
    void heightChanged();
};
