#pragma once

// The application's entry point, run by the engine once the host program has
// registered its plug-ins: arranges the window through the window-management
// plug-in, without waiting for it, and runs the composition step.

#include "main/composition.h"
#include "main/url_launcher.h"
#include "main/window_manager.h"

#include <QStringList>

#include <memory>

class PluginRegistry;
class QQuickView;

class EntryPoint {
public:
    // `arguments` are the host's command-line arguments without the program name.
    EntryPoint(PluginRegistry &plugins, QQuickView &view, const QStringList &arguments,
               Composition::Seams seams = {});

    // Returns at once; the steps run from the next turn of the event loop on.
    void start();

    WindowManager &windowManager() noexcept { return m_windowManager; }
    Composition &composition() noexcept { return *m_composition; }

private:
    QCoro::Task<> run();

    WindowManager m_windowManager;
    UrlLauncher m_urlLauncher;
    QPointer<QQuickView> m_view;
    std::unique_ptr<Composition> m_composition;
};
