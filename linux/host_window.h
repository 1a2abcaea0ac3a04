#pragma once

// The program's top-level window: the application library's view, made
// through the C interface, with the host's plug-ins registered.

#include "engine_library.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWindow;

class HostWindow {
public:
    // `arguments` go to the application's entry point as they are.
    HostWindow(const EngineLibrary::Functions &api, QStringList arguments);
    ~HostWindow();
    HostWindow(const HostWindow &) = delete;
    HostWindow &operator=(const HostWindow &) = delete;

    // Creates the engine and its view as a window with that title, origin and
    // size (logical pixels, scaled to the screen's device pixels for the
    // engine) and registers the plug-ins. The window stays hidden until the
    // application shows it. False when no engine or view could be made.
    bool open(const QString &title, QPoint origin, QSize size);

    // The view's window; null before open().
    QWindow *window() const;

    // Runs `callback` once, after the engine's next frame.
    void afterNextFrame(std::function<void()> callback);

    // Releases the engine and its view.
    void close();

private:
    const EngineLibrary::Functions &m_api;
    QStringList m_arguments;
    FenwaViewController *m_controller = nullptr;
    FenwaEngine *m_engine = nullptr;
    FenwaView *m_view = nullptr;
    std::function<void()> m_nextFrame;
};
