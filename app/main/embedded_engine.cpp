#include "main/embedded_engine.h"

#include "application_font.h"
#include "utils/log_categories.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {

// The arguments of an application the engine makes itself: the host's
// arguments are the entry point's, not Qt's.
int g_argc = 1;
char g_programName[] = "fenwa_3";
char *g_argv[] = {g_programName, nullptr};

} // namespace

std::unique_ptr<EmbeddedEngine> EmbeddedEngine::create(QSize physicalSize, uintptr_t parentWindow,
                                                       QStringList arguments) {
    std::unique_ptr<EmbeddedEngine> engine(new EmbeddedEngine);

    if (QCoreApplication::instance() == nullptr) {
        engine->m_ownApplication = std::make_unique<QGuiApplication>(g_argc, g_argv);
    } else if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        qCWarning(lcUi) << "The host runs a Qt application without a GUI; no view can be made";
        return nullptr;
    }

    // Screens are themed by the application's own palettes on top of the
    // plain style, and drawn with the bundled font.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    applicationfont::install();

    engine->m_qml = std::make_unique<QQmlEngine>();
    engine->m_qml->addImportPath(QStringLiteral("qrc:/qt/qml"));
#ifdef QT_NO_DEBUG
    // What the toolkit reports about the screens is for developers.
    engine->m_qml->setOutputWarningsToStandardError(false);
#endif

    engine->m_view = std::make_unique<QQuickView>(engine->m_qml.get(), nullptr);
    QQuickView &view = *engine->m_view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    const qreal ratio = view.screen() ? view.screen()->devicePixelRatio() : 1.0;
    view.resize(QSize(int(std::lround(physicalSize.width() / ratio)),
                      int(std::lround(physicalSize.height() / ratio))));
#ifdef Q_OS_WIN
    if (parentWindow != 0) {
        engine->m_hostWindow.reset(QWindow::fromWinId(WId(parentWindow)));
        view.setParent(engine->m_hostWindow.get());
        view.setPosition(0, 0);
        view.show(); // within the host's window, which shows itself
    }
#else
    if (parentWindow != 0)
        qCWarning(lcUi)
            << "A parent window is taken on Windows only; the view has a window of its own";
#endif
    view.create();
    engine->m_viewHandle.window = &view;

    EmbeddedEngine *self = engine.get();
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, self,
        [self] {
            const quint64 frame = ++self->m_framesPresented;
            QMetaObject::invokeMethod(
                self, [self, frame] { self->frameSwapped(frame); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    engine->m_plugins = std::make_unique<PluginRegistry>(&engine->m_viewHandle);
    engine->m_entryPoint =
        std::make_unique<EntryPoint>(*engine->m_plugins, view, std::move(arguments));
    engine->m_entryPoint->start();
    return engine;
}

EmbeddedEngine::~EmbeddedEngine() {
    // The application first, while its plug-ins still answer nothing more;
    // then the plug-ins let go of what they hold; the window; the rest.
    m_entryPoint.reset();
    if (m_plugins)
        m_plugins->shutdown();
    m_view.reset();
#ifdef Q_OS_WIN
    m_hostWindow.reset();
#endif
    m_plugins.reset();
    m_qml.reset();
    m_ownApplication.reset();
}

void EmbeddedEngine::setNextFrameCallback(FenwaFrameCallback callback, void *userData) {
    m_frameCallback = callback;
    m_frameCallbackData = userData;
    m_callbackAfterFrame = m_framesPresented.load();
}

void EmbeddedEngine::frameSwapped(quint64 frame) {
    if (m_frameCallback == nullptr || frame <= m_callbackAfterFrame)
        return;
    const FenwaFrameCallback callback = std::exchange(m_frameCallback, nullptr);
    callback(std::exchange(m_frameCallbackData, nullptr));
}

void EmbeddedEngine::forceRedraw() {
    m_view->update();
}

void EmbeddedEngine::reloadSystemFonts() {
    // Qt 6.4 has no public way to read the system's font list again. The
    // screens draw with the bundled font, so what a changed system font can
    // alter is the fallback for missing glyphs; a redraw picks up what Qt
    // itself has noticed.
    m_view->update();
}
