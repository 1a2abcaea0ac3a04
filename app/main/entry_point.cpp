/*
 * Builds the application's settings from the host's arguments, then, on the first event-loop turn
 * after start, sets up the window through the window-manager plug-in and runs the composition.
 */
#include "main/entry_point.h"

#include "utils/guarded.h"
#include "utils/log_categories.h"

#include <QDebug>
#include <QQuickView>
#include <QTimer>

EntryPoint::EntryPoint(PluginRegistry &plugins, QQuickView &view, const QStringList &arguments,
                       Composition::Seams seams)
    : m_windowManager(plugins)
    , m_urlLauncher(plugins)
    , m_view(&view) {
    QStringList problems;
    AppSettings settings = AppSettings::fromArguments(arguments, &problems);
    for (const QString &problem : problems)
        qCWarning(lcUi).noquote() << "Command line:" << problem;
    // Without a supplied link launcher, the composition uses this object's UrlLauncher, which is
    // declared before m_composition and so outlives it.
    if (!seams.linkLauncher)
        seams.linkLauncher = &m_urlLauncher;
    m_composition = std::make_unique<Composition>(std::move(settings), view, std::move(seams));
}

void EntryPoint::start() {
    // The composition is the timer's context, so the run is dropped if the composition is
    // destroyed before the event loop turns.
    QTimer::singleShot(0, m_composition.get(), [this] { guarded::start("entry point", run()); });
}

QCoro::Task<> EntryPoint::run() {
    // A host without the plug-in still gets its application.
    try {
        co_await m_windowManager.ensureInitialized();
    } catch (const std::exception &error) {
        qCWarning(lcUi).noquote() << "The window cannot be arranged:" << error.what();
    }
    const qreal ratio = m_view ? m_view->devicePixelRatio() : 1.0;
    guarded::start("window set-up", windowsetup::arrangeAndShow(m_windowManager, ratio));
    guarded::start("window set-up", m_windowManager.setResizable(false));

    co_await m_composition->run();
}
