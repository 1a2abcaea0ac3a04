/*
 * Answers QML's screen questions from the core: the device type for a window size, a URL for an
 * asset path of the bundle, and the input method's keyboard height, announced again whenever Qt
 * reports that the keyboard rectangle changed.
 */
#include "screen_helpers.h"

#include "services/asset_bundle.h"
#include "utils/device_type.h"

#include <QGuiApplication>
#include <QInputMethod>

bool DeviceInfo::isTablet(qreal windowWidth, qreal windowHeight) const {
    return getDeviceType(QSizeF(windowWidth, windowHeight)) == DeviceType::Tablet;
}

QUrl Assets::url(const QString &assetPath) const {
    if (assetPath.isEmpty())
        return {};
    const QString file = AssetBundle::filePath(assetPath);
    // A bundle path that starts with ':' is a Qt resource, so ':/assets/x.png' becomes
    // 'qrc:/assets/x.png'; any other path is a file on disk.
    if (file.startsWith(u':'))
        return QUrl(QStringLiteral("qrc") + file);
    return QUrl::fromLocalFile(file);
}

OnScreenKeyboard::OnScreenKeyboard(QObject *parent)
    : QObject(parent) {
    // heightChanged follows every change of the keyboard rectangle, even one that leaves its
    // height the same.
    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this,
            &OnScreenKeyboard::heightChanged);
}

qreal OnScreenKeyboard::height() const {
    return QGuiApplication::inputMethod()->keyboardRectangle().height();
}
