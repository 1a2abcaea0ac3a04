#pragma once

// The application's client of the window-management plug-in (channel
// "fenwa/window_manager"): arranges the host program's window.

#include "main/platform_channel.h"

#include <QJsonValue>
#include <QSizeF>

#include <qcoro/qcorotask.h>

class WindowManager {
public:
    static constexpr char channelName[] = "fenwa/window_manager";

    explicit WindowManager(PluginRegistry &registry);

    QCoro::Task<> ensureInitialized();
    QCoro::Task<> waitUntilReadyToShow();
    QCoro::Task<bool> isFullScreen();
    QCoro::Task<> setFullScreen(bool fullScreen);
    QCoro::Task<bool> isMaximized();
    QCoro::Task<> unmaximize();
    QCoro::Task<bool> isMinimized();
    QCoro::Task<> restore();
    // Logical pixels; the plug-in turns them into device pixels with ratio.
    QCoro::Task<> setSize(QSizeF size, qreal devicePixelRatio);
    // Restores a minimised window first; the window becomes the active one.
    QCoro::Task<> show();
    QCoro::Task<> focus();
    QCoro::Task<> setResizable(bool resizable);

private:
    QCoro::Task<bool> invokeBool(QString method);
    QCoro::Task<> invoke(QString method, QJsonValue arguments = QJsonValue::Null);

    PlatformChannel m_channel;
};

// The window arrangement of the entry point: wait until the window can be
// shown, leave full screen, maximised and minimised, take the size, then
// show and focus. The window is made not resizable alongside, without
// waiting for the rest. The logical size is in `windowSize`.
namespace windowsetup {
inline constexpr QSizeF windowSize{1040, 786};

QCoro::Task<> arrangeAndShow(WindowManager &windowManager, qreal devicePixelRatio);
} // namespace windowsetup
