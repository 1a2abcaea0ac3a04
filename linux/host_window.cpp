/*
 * Creates the engine's view controller through the loaded library's function table, hands it the
 * stored arguments as argv, registers the host's plug-ins on its engine, and titles and places the
 * resulting Qt window. open() first closes any earlier controller; close() destroys it and clears
 * the engine, view and pending callback, and the destructor calls it.
 */
#include "host_window.h"

#include "plugins/native_plugin.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <vector>

HostWindow::HostWindow(const EngineLibrary::Functions &api, QStringList arguments)
    : m_api(api)
    , m_arguments(std::move(arguments)) {}

HostWindow::~HostWindow() {
    close();
}

bool HostWindow::open(const QString &title, QPoint origin, QSize size) {
    close();

    const QPoint devicePoint = origin;
    // Scale is the origin's monitor DPI over 96: at 144 DPI it is 1.5, so 1280 by 720 becomes 1920
    // by 1080.
    const qreal scale = m_api.fenwa_engine_monitor_dpi(devicePoint.x(), devicePoint.y()) / 96.0;

    // The byte arrays that argv points into; both vectors are locals, so the pointers last only
    // through this call.
    std::vector<QByteArray> utf8;
    for (const QString &argument : m_arguments)
        utf8.push_back(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &argument : utf8)
        argv.push_back(argument.constData());
    FenwaEngineProject project{};
    project.assets_path = "";
    project.icu_data_path = "";
    project.app_code_path = "";
    project.argc = int(argv.size());
    project.argv = argv.data();

    m_controller = m_api.fenwa_view_controller_create(int(size.width() * scale),
                                                      int(size.height() * scale), 0, &project);
    // Without a controller both stay null and the check below closes.
    m_engine = m_controller ? m_api.fenwa_view_controller_get_engine(m_controller) : nullptr;
    m_view = m_controller ? m_api.fenwa_view_controller_get_view(m_controller) : nullptr;
    if (m_engine == nullptr || m_view == nullptr) {
        close();
        return false;
    }
    // Plug-ins are registered only once the engine and view exist.
    registerNativePlugins(m_api, m_engine);

    QWindow *top = window();
    if (top == nullptr) {
        close();
        return false;
    }
    top->setTitle(title);
    top->setPosition(origin);

    // A first frame must come even if nothing is scheduled yet.
    m_api.fenwa_view_force_redraw(m_view);
    return true;
}

QWindow *HostWindow::window() const {
    return m_view ? viewWindow(m_api, m_view) : nullptr;
}

void HostWindow::afterNextFrame(std::function<void()> callback) {
    if (m_engine == nullptr)
        return;
    m_nextFrame = std::move(callback);
    // The object itself is the callback's data; a second call before the frame replaces the
    // pending callback.
    m_api.fenwa_engine_set_next_frame_callback(
        m_engine,
        [](void *data) {
            auto *self = static_cast<HostWindow *>(data);
            // Clearing the member before calling lets the callback call afterNextFrame again
            // without its new callback being erased.
            if (auto callback = std::exchange(self->m_nextFrame, nullptr))
                callback();
        },
        this);
}

void HostWindow::close() {
    if (m_controller != nullptr)
        m_api.fenwa_view_controller_destroy(std::exchange(m_controller, nullptr));
    m_engine = nullptr;
    m_view = nullptr;
    m_nextFrame = nullptr;
}
