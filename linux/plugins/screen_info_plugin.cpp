// Tells the application about the screens: their rectangles in device pixels
// and their scale factors.
#include "plugins/native_plugin.h"

#include <QCursor>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>

namespace {

// The origin stays logical and only the extent is scaled and rounded. A 1920x1080 screen at ratio
// 1.5 reports width 2880 and height 1620, while its x of 1920 stays 1920.
QJsonObject rectangle(const char *positionName, const char *sizeName, const QRect &logical,
                      qreal ratio) {
    // Qt keeps each screen's origin and scales its extent.
    return QJsonObject{
        {QLatin1String(positionName),
         QJsonObject{{QStringLiteral("x"), logical.x()}, {QStringLiteral("y"), logical.y()}}},
        {QLatin1String(sizeName),
         QJsonObject{{QStringLiteral("width"), qRound(logical.width() * ratio)},
                     {QStringLiteral("height"), qRound(logical.height() * ratio)}}},
    };
}

// A null screen, as from primaryScreen() when there is none, becomes JSON null. "id" and "name"
// both carry the screen's name.
QJsonValue display(const QScreen *screen) {
    if (screen == nullptr)
        return QJsonValue::Null;
    const qreal ratio = screen->devicePixelRatio();
    QJsonObject out{
        {QStringLiteral("id"), screen->name()},
        {QStringLiteral("name"), screen->name()},
        {QStringLiteral("scaleFactor"), ratio},
        {QStringLiteral("primary"), screen == QGuiApplication::primaryScreen()},
    };
    // The full and the available geometry are merged flat into out, so position, size,
    // visiblePosition and visibleSize sit beside id, name, scaleFactor and primary.
    for (const QJsonObject &part :
         {rectangle("position", "size", screen->geometry(), ratio),
          rectangle("visiblePosition", "visibleSize", screen->availableGeometry(), ratio)}) {
        for (auto it = part.begin(); it != part.end(); ++it)
            out.insert(it.key(), it.value());
    }
    return out;
}

class ScreenInfoPlugin : public NativePlugin {
public:
    void handleMethodCall(const QString &method, const QJsonValue &, MethodReply &reply) override {
        if (method == QLatin1String("getPrimaryDisplay")) {
            reply.success(display(QGuiApplication::primaryScreen()));
        } else if (method == QLatin1String("getAllDisplays")) {
            QJsonArray displays;
            for (const QScreen *screen : QGuiApplication::screens())
                displays.append(display(screen));
            reply.success(displays);
        } else if (method == QLatin1String("getCursorScreenPoint")) {
            // The cursor point is reported unscaled, unlike the sizes produced by rectangle().
            const QPoint cursor = QCursor::pos();
            reply.success(
                QJsonObject{{QStringLiteral("x"), cursor.x()}, {QStringLiteral("y"), cursor.y()}});
        } else {
            // None of the three methods reads the arguments, and any other method name is left to
            // the engine as not implemented.
            reply.notImplemented();
        }
    }
};

} // namespace

void screenInfoPluginRegister(const EngineLibrary::Functions &api,
                              FenwaPluginRegistrar *registrar) {
    registerPlugin(api, registrar, "fenwa/screen_info", std::make_unique<ScreenInfoPlugin>());
}
