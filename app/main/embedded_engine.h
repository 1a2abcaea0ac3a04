#pragma once

// The engine behind the C interface: the Qt application (unless the host made
// one), the QML engine, the view the application draws into, the plug-in
// registry and the application's entry point.

#include "main/engine_api.h"
#include "main/entry_point.h"
#include "main/plugin_registry.h"

#include <QObject>
#include <QSize>
#include <QStringList>

#include <atomic>
#include <memory>

class QGuiApplication;
class QQmlEngine;
class QQuickView;
class QWindow;

// The view as the C interface hands it out.
struct FenwaView {
    QQuickView *window = nullptr;
};

class EmbeddedEngine : public QObject {
    Q_OBJECT

public:
    // Starts the engine with a view of `physicalSize` device pixels; the
    // entry point runs from the next turn of the event loop on. Null when no
    // Qt GUI application can be had.
    static std::unique_ptr<EmbeddedEngine> create(QSize physicalSize, uintptr_t parentWindow,
                                                  QStringList arguments);
    ~EmbeddedEngine() override;

    FenwaView *view() noexcept { return &m_viewHandle; }
    PluginRegistry &plugins() noexcept { return *m_plugins; }
    QQuickView &quickView() noexcept { return *m_view; }

    // Called once after the next frame presented from now on.
    void setNextFrameCallback(FenwaFrameCallback callback, void *userData);
    void forceRedraw();
    void reloadSystemFonts();

private:
    EmbeddedEngine() = default;
    void frameSwapped(quint64 frame);

    std::unique_ptr<QGuiApplication> m_ownApplication;
    std::unique_ptr<QQmlEngine> m_qml;
#ifdef Q_OS_WIN
    std::unique_ptr<QWindow> m_hostWindow; // the host's window, as Qt sees it
#endif
    std::unique_ptr<QQuickView> m_view;
    FenwaView m_viewHandle;
    std::unique_ptr<PluginRegistry> m_plugins;
    std::unique_ptr<EntryPoint> m_entryPoint;

    // Frames are counted where they are presented (the render thread, when
    // there is one) and handled on the GUI thread.
    std::atomic<quint64> m_framesPresented{0};
    quint64 m_callbackAfterFrame = 0;
    FenwaFrameCallback m_frameCallback = nullptr;
    void *m_frameCallbackData = nullptr;
};
