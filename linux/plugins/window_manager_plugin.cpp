/*
 * Serves the window-management channel by applying method calls to the Qt top-level window that
 * holds the view. WindowArranger::call fetches the window through its lookup function on every
 * call, dispatches on the method name and returns an Outcome. WindowManagerPlugin turns that
 * Outcome into exactly one reply: not implemented for unknown names, success when a result is set,
 * otherwise the error. The m_resizable flag is the state shared between setResizable and setSize,
 * which must keep a fixed-size window's bounds in step with its size.
 */
#include "plugins/window_manager_plugin.h"

#include "plugins/native_plugin.h"

#include <QJsonObject>

namespace {

// Qt's largest window extent.
constexpr int kMaxWindowSize = (1 << 24) - 1;

// The optional is always filled, even with Null, so the plug-in treats the call as a success that
// returns null.
WindowArranger::Outcome done(QJsonValue result = QJsonValue::Null) {
    WindowArranger::Outcome outcome;
    outcome.result = std::move(result);
    return outcome;
}

// The result is left empty, which sends the plug-in down its error branch.
WindowArranger::Outcome failed(const char *code, QString message) {
    WindowArranger::Outcome outcome;
    outcome.errorCode = code;
    outcome.errorMessage = std::move(message);
    return outcome;
}

// A state is left without showing the window: it may still be hidden.
void clearState(QWindow &window, Qt::WindowState state) {
    // Only the given flag is removed: clearing minimized from minimized|maximized leaves
    // maximized.
    window.setWindowStates(window.windowStates() & ~state);
}

} // namespace

WindowArranger::WindowArranger(std::function<QWindow *()> window)
    : m_window(std::move(window)) {}

WindowArranger::Outcome WindowArranger::call(const QString &method, const QJsonValue &arguments) {
    QWindow *window = m_window();
    if (window == nullptr)
        return failed("no-window", QStringLiteral("the view is not in a window"));
    // The states are read once, and each branch below works from this snapshot.
    const Qt::WindowStates states = window->windowStates();

    if (method == QLatin1String("ensureInitialized") ||
        method == QLatin1String("waitUntilReadyToShow"))
        return done(); // the window exists before the application can call
    if (method == QLatin1String("isFullScreen"))
        return done(states.testFlag(Qt::WindowFullScreen));
    if (method == QLatin1String("setFullScreen")) {
        const QJsonValue on = arguments[QLatin1String("isFullScreen")];
        if (!on.isBool())
            return failed("bad-arguments",
                          QStringLiteral("a boolean \"isFullScreen\" is required"));
        // Full screen is added to the flags already set rather than replacing them.
        if (on.toBool())
            window->setWindowStates(states | Qt::WindowFullScreen);
        else
            clearState(*window, Qt::WindowFullScreen);
        return done();
    }
    if (method == QLatin1String("isMaximized"))
        return done(states.testFlag(Qt::WindowMaximized));
    if (method == QLatin1String("unmaximize")) {
        clearState(*window, Qt::WindowMaximized);
        return done();
    }
    if (method == QLatin1String("isMinimized"))
        return done(states.testFlag(Qt::WindowMinimized));
    if (method == QLatin1String("restore")) {
        clearState(*window, Qt::WindowMinimized);
        return done();
    }
    if (method == QLatin1String("setSize"))
        return setSize(*window, arguments);
    if (method == QLatin1String("show")) {
        // Minimized is cleared first so that show and activation do not leave the window
        // minimized.
        clearState(*window, Qt::WindowMinimized);
        window->show();
        window->requestActivate();
        return done();
    }
    if (method == QLatin1String("focus")) {
        window->requestActivate();
        return done();
    }
    if (method == QLatin1String("isResizable"))
        return done(m_resizable);
    if (method == QLatin1String("setResizable")) {
        const QJsonValue resizable = arguments[QLatin1String("isResizable")];
        if (!resizable.isBool())
            return failed("bad-arguments", QStringLiteral("a boolean \"isResizable\" is required"));
        setResizable(*window, resizable.toBool());
        return done();
    }
    // known=false makes the plug-in answer not-implemented rather than an error.
    Outcome unknown;
    unknown.known = false;
    return unknown;
}

WindowArranger::Outcome WindowArranger::setSize(QWindow &window, const QJsonValue &arguments) {
    const QJsonValue width = arguments[QLatin1String("width")];
    const QJsonValue height = arguments[QLatin1String("height")];
    // Qt's geometry is in logical pixels already; the device pixel ratio
    // the application sends along is Qt's own.
    if (!width.isDouble() || !height.isDouble() || !(width.toDouble() >= 1) ||
        !(height.toDouble() >= 1) || width.toDouble() > kMaxWindowSize ||
        height.toDouble() > kMaxWindowSize)
        return failed("bad-arguments",
                      QStringLiteral("\"width\" and \"height\" must be positive numbers"));
    // The checks above reject 0.5, negatives and anything over kMaxWindowSize. qRound then maps
    // 800.4 to 800 and 800.5 to 801.
    const QSize size(qRound(width.toDouble()), qRound(height.toDouble()));
    if (!m_resizable) {
        // The fixed size moves with the requested one.
        window.setMinimumSize(size);
        window.setMaximumSize(size);
    }
    // For a fixed-size window the bounds were moved first, so the new size lies within them.
    window.resize(size);
    return done();
}

void WindowArranger::setResizable(QWindow &window, bool resizable) {
    // The flag is stored first so that later setSize calls know whether to move the bounds.
    m_resizable = resizable;
    if (resizable) {
        // Making the window resizable reopens the bounds from zero up to kMaxWindowSize.
        window.setMinimumSize(QSize(0, 0));
        window.setMaximumSize(QSize(kMaxWindowSize, kMaxWindowSize));
    } else {
        // Making it fixed pins both bounds to the current size; an 800x600 window gets a minimum
        // and maximum of 800x600.
        window.setMinimumSize(window.size());
        window.setMaximumSize(window.size());
    }
}

namespace {

class WindowManagerPlugin : public NativePlugin {
public:
    WindowManagerPlugin(const EngineLibrary::Functions &api, FenwaPluginRegistrar *registrar)
        : m_arranger([&api, registrar] { return viewWindow(api, registrar); }) {}

    void handleMethodCall(const QString &method, const QJsonValue &arguments,
                          MethodReply &reply) override {
        const WindowArranger::Outcome outcome = m_arranger.call(method, arguments);
        if (!outcome.known)
            reply.notImplemented();
        else if (outcome.result)
            reply.success(*outcome.result);
        else
            reply.error(outcome.errorCode, outcome.errorMessage);
    }

private:
    WindowArranger m_arranger;
};

} // namespace

void windowManagerPluginRegister(const EngineLibrary::Functions &api,
                                 FenwaPluginRegistrar *registrar) {
    registerPlugin(api, registrar, "fenwa/window_manager",
                   std::make_unique<WindowManagerPlugin>(api, registrar));
}
