// The C interface, implemented with Qt. Nothing may unwind through it: every
// entry catches what the engine throws and answers as for a failure.

#include "main/engine_api.h"

#include "main/embedded_engine.h"
#include "main/monitor_dpi.h"
#include "main/plugin_registry.h"
#include "utils/log_categories.h"

#include <QDebug>
#include <QQuickView>
#include <QStringDecoder>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// What the C interface's engine handle stands for.
struct FenwaEngine {
    // Borrowed: the controller's unique_ptr owns the engine, so this is valid only while the
    // controller lives.
    EmbeddedEngine *impl = nullptr;
};

// Released to the host by fenwa_view_controller_create and deleted only by
// fenwa_view_controller_destroy, which destroys the engine and runs its ordered shutdown.
struct FenwaViewController {
    std::unique_ptr<EmbeddedEngine> engine;
    FenwaEngine engineHandle;
};

namespace {

// Turns any exception from body into a warning naming where and returns failed, typed like body's
// result; because the function is noexcept, nothing may leave the catch-all.
template<class F>
auto shielded(const char *where, F &&body, decltype(body()) failed) noexcept {
    try {
        return body();
    } catch (const std::exception &error) {
        qCWarning(lcUi).noquote() << where << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcUi).noquote() << where << "failed";
    }
    return failed;
}

// A null pointer gives a null QString, so optional texts such as an error code may be omitted.
QString fromUtf8(const char *text) {
    return text == nullptr ? QString() : QString::fromUtf8(text);
}

// A null project or argv, or an argc of zero or less, gives no arguments; a null entry becomes a
// null QString, keeping the count at argc.
QStringList entryPointArguments(const FenwaEngineProject *project) {
    QStringList arguments;
    if (project == nullptr || project->argv == nullptr)
        return arguments;
    for (int i = 0; i < project->argc; ++i)
        arguments.append(fromUtf8(project->argv[i]));
    return arguments;
}

} // namespace

int fenwa_engine_abi_version(void) {
    return FENWA_ENGINE_ABI_VERSION;
}

// Streams are reopened on the console only on Windows and only when a console is attached; on
// every platform, pending output is then flushed and the C++ streams are synchronised with C stdio
// again.
void fenwa_engine_resync_output_streams(void) {
#ifdef Q_OS_WIN
    // This library has its own C runtime streams; point them at the console
    // the host has just opened.
    if (::GetConsoleWindow() != nullptr) {
        FILE *ignored = nullptr;
        freopen_s(&ignored, "CONOUT$", "w", stdout);
        freopen_s(&ignored, "CONOUT$", "w", stderr);
    }
#endif
    std::fflush(stdout);
    std::fflush(stderr);
    std::ios::sync_with_stdio(true);
}

// Any exception while reading the screens yields defaultDpi, 96.
unsigned int fenwa_engine_monitor_dpi(int x, int y) {
    return shielded(
        "fenwa_engine_monitor_dpi", [&] { return monitordpi::at(QPoint(x, y)); },
        monitordpi::defaultDpi);
}

// Non-positive sizes are refused first. When EmbeddedEngine::create yields null, as it does for a
// host whose Qt application has no GUI, the controller still comes back with a null engine, and
// the getters below then answer null.
FenwaViewController *fenwa_view_controller_create(int width, int height, uintptr_t parent_window,
                                                  const FenwaEngineProject *project) {
    return shielded(
        "fenwa_view_controller_create",
        [&]() -> FenwaViewController * {
            if (width <= 0 || height <= 0) {
                qCWarning(lcUi) << "fenwa_view_controller_create: the view needs a size";
                return nullptr;
            }
            auto controller = std::make_unique<FenwaViewController>();
            controller->engine = EmbeddedEngine::create(QSize(width, height), parent_window,
                                                        entryPointArguments(project));
            controller->engineHandle.impl = controller->engine.get();
            return controller.release();
        },
        nullptr);
}

// Deleting null does nothing, so a null controller is accepted.
void fenwa_view_controller_destroy(FenwaViewController *controller) {
    shielded(
        "fenwa_view_controller_destroy",
        [&] {
            delete controller;
            return 0;
        },
        0);
}

FenwaEngine *fenwa_view_controller_get_engine(FenwaViewController *controller) {
    if (controller == nullptr || controller->engine == nullptr)
        return nullptr;
    return &controller->engineHandle;
}

FenwaView *fenwa_view_controller_get_view(FenwaViewController *controller) {
    if (controller == nullptr || controller->engine == nullptr)
        return nullptr;
    return controller->engine->view();
}

// Zero without a view or window; otherwise the Qt window's id, an HWND on Windows.
uintptr_t fenwa_view_get_native_window(FenwaView *view) {
    if (view == nullptr || view->window == nullptr)
        return 0;
    return uintptr_t(view->window->winId());
}

void fenwa_view_force_redraw(FenwaView *view) {
    if (view != nullptr && view->window != nullptr)
        view->window->update();
}

// The engine notes the frames presented so far, so only a frame presented after this call fires
// the callback; a second call before then overwrites both callback and data.
void fenwa_engine_set_next_frame_callback(FenwaEngine *engine, FenwaFrameCallback callback,
                                          void *user_data) {
    if (engine != nullptr)
        engine->impl->setNextFrameCallback(callback, user_data);
}

// Always 0 with *result untouched, so the host handles every message itself.
int fenwa_engine_handle_top_level_window_message(FenwaEngine *engine, uintptr_t window,
                                                 unsigned int message, uintptr_t wparam,
                                                 intptr_t lparam, intptr_t *result) {
    // The view is a Qt window that gets its own messages; nothing sent to
    // the host's window needs the engine's answer.
    return 0;
}

void fenwa_engine_reload_system_fonts(FenwaEngine *engine) {
    if (engine != nullptr)
        engine->impl->reloadSystemFonts();
}

// A null engine and a null or empty name are refused before the registry is asked; the name is
// copied, so the host may free it afterwards.
FenwaPluginRegistrar *fenwa_engine_get_plugin_registrar(FenwaEngine *engine,
                                                        const char *plugin_name) {
    if (engine == nullptr || plugin_name == nullptr || *plugin_name == '\0')
        return nullptr;
    return shielded(
        "fenwa_engine_get_plugin_registrar",
        [&] { return engine->impl->plugins().registrar(QByteArray(plugin_name)); },
        static_cast<FenwaPluginRegistrar *>(nullptr));
}

FenwaView *fenwa_plugin_registrar_get_view(FenwaPluginRegistrar *registrar) {
    return registrar == nullptr ? nullptr : registrar->registry->view();
}

// A null channel is ignored, but a null handler is passed on to the registry.
void fenwa_plugin_registrar_set_method_handler(FenwaPluginRegistrar *registrar, const char *channel,
                                               FenwaMethodHandler handler, void *user_data) {
    if (registrar == nullptr || channel == nullptr)
        return;
    shielded(
        "fenwa_plugin_registrar_set_method_handler",
        [&] {
            registrar->registry->setMethodHandler(QByteArray(channel), handler, user_data);
            return 0;
        },
        0);
}

void fenwa_plugin_registrar_set_release_callback(FenwaPluginRegistrar *registrar,
                                                 FenwaReleaseCallback callback, void *user_data) {
    if (registrar == nullptr)
        return;
    registrar->release = callback;
    registrar->releaseData = user_data;
}

// Null becomes the JSON text null; the bytes are not checked here, and unparsable text surfaces as
// a bad-result PlatformException when PlatformChannel decodes it.
void fenwa_method_reply_success(FenwaMethodReply *reply, const char *result_json) {
    shielded(
        "fenwa_method_reply_success",
        [&] {
            PluginRegistry::answer(reply, MethodResult::success(result_json == nullptr
                                                                    ? QByteArray("null")
                                                                    : QByteArray(result_json)));
            return 0;
        },
        0);
}

void fenwa_method_reply_error(FenwaMethodReply *reply, const char *code, const char *message) {
    shielded(
        "fenwa_method_reply_error",
        [&] {
            PluginRegistry::answer(reply, MethodResult::error(fromUtf8(code), fromUtf8(message)));
            return 0;
        },
        0);
}

// PlatformChannel::invokeMethod reports this kind, like a missing plug-in, as a
// MissingPluginException.
void fenwa_method_reply_not_implemented(FenwaMethodReply *reply) {
    shielded(
        "fenwa_method_reply_not_implemented",
        [&] {
            PluginRegistry::answer(reply, MethodResult::of(MethodResult::Kind::notImplemented));
            return 0;
        },
        0);
}
