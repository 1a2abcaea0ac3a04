/*
 * Wraps each window-management plug-in method as a coroutine over one channel. invoke() discards
 * results, and invokeBool() insists on a boolean. arrangeAndShow() runs the entry point's window
 * steps strictly one after another.
 */
#include "main/window_manager.h"

#include <QJsonObject>

WindowManager::WindowManager(PluginRegistry &registry)
    : m_channel(registry, QString::fromLatin1(channelName)) {}

QCoro::Task<bool> WindowManager::invokeBool(QString method) {
    const QJsonValue result = co_await m_channel.invokeMethod(method);
    // Any non-boolean answer, null included, is turned into a PlatformException with code
    // "bad-result", e.g. "isMaximized: not a boolean".
    if (!result.isBool())
        throw PlatformException(QStringLiteral("bad-result"),
                                method + QStringLiteral(": not a boolean"));
    co_return result.toBool();
}

QCoro::Task<> WindowManager::invoke(QString method, QJsonValue arguments) {
    // The result value is ignored; only the exceptions of invokeMethod reach the caller.
    co_await m_channel.invokeMethod(std::move(method), std::move(arguments));
}

QCoro::Task<> WindowManager::ensureInitialized() {
    return invoke(QStringLiteral("ensureInitialized"));
}

QCoro::Task<> WindowManager::waitUntilReadyToShow() {
    return invoke(QStringLiteral("waitUntilReadyToShow"));
}

QCoro::Task<bool> WindowManager::isFullScreen() {
    return invokeBool(QStringLiteral("isFullScreen"));
}

QCoro::Task<> WindowManager::setFullScreen(bool fullScreen) {
    return invoke(QStringLiteral("setFullScreen"),
                  QJsonObject{{QStringLiteral("isFullScreen"), fullScreen}});
}

QCoro::Task<bool> WindowManager::isMaximized() {
    return invokeBool(QStringLiteral("isMaximized"));
}

QCoro::Task<> WindowManager::unmaximize() {
    return invoke(QStringLiteral("unmaximize"));
}

QCoro::Task<bool> WindowManager::isMinimized() {
    return invokeBool(QStringLiteral("isMinimized"));
}

QCoro::Task<> WindowManager::restore() {
    return invoke(QStringLiteral("restore"));
}

QCoro::Task<> WindowManager::setSize(QSizeF size, qreal devicePixelRatio) {
    // The size goes out as logical pixels with the ratio. "animate" is always false here.
    return invoke(QStringLiteral("setSize"),
                  QJsonObject{{QStringLiteral("width"), size.width()},
                              {QStringLiteral("height"), size.height()},
                              {QStringLiteral("devicePixelRatio"), devicePixelRatio},
                              {QStringLiteral("animate"), false}});
}

QCoro::Task<> WindowManager::show() {
    return invoke(QStringLiteral("show"));
}

QCoro::Task<> WindowManager::focus() {
    return invoke(QStringLiteral("focus"));
}

QCoro::Task<> WindowManager::setResizable(bool resizable) {
    return invoke(QStringLiteral("setResizable"),
                  QJsonObject{{QStringLiteral("isResizable"), resizable}});
}

namespace windowsetup {

QCoro::Task<> arrangeAndShow(WindowManager &windowManager, qreal devicePixelRatio) {
    // Each step is awaited before the next. An exception from any step propagates through co_await
    // and skips the rest, so the window may then stay hidden.
    co_await windowManager.waitUntilReadyToShow();
    const bool fullScreen = co_await windowManager.isFullScreen();
    if (fullScreen)
        co_await windowManager.setFullScreen(false);
    const bool maximized = co_await windowManager.isMaximized();
    if (maximized)
        co_await windowManager.unmaximize();
    const bool minimized = co_await windowManager.isMinimized();
    if (minimized)
        co_await windowManager.restore();
    // Called only after the full-screen, maximised and minimised states are left.
    co_await windowManager.setSize(windowSize, devicePixelRatio);
    co_await windowManager.show();
    co_await windowManager.focus();
}

} // namespace windowsetup
