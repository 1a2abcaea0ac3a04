/*
 * Bridges the engine's C method-call interface to C++ plug-ins. registerPlugin puts each plug-in
 * and its function table in a heap Registration that is handed to the registrar, whose release
 * callback deletes it. The method handler decodes the JSON arguments, passes them to the plug-in
 * with a MethodReply, and answers for the plug-in when it throws or leaves the call open.
 * MethodReply sends at most one answer, because each answer clears its handle. viewWindow maps an
 * engine view to the Qt top-level window that holds it.
 */
#include "plugins/native_plugin.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWindow>

#include <exception>

namespace {

// The result is the bare JSON text of the value: for 5 the document "[5]" is cut to "5", and for
// the string a the text ["a"] becomes "a" with its quotes.
QByteArray encode(const QJsonValue &value) {
    // QJsonDocument writes arrays and objects only: wrap, then unwrap.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

// A null text reads as JSON null. The size check refuses text that is a list of values: "1,2" is
// wrapped to [1,2], which has two elements, so it is rejected.
std::optional<QJsonValue> decode(const char *text) {
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson("[" + QByteArray(text ? text : "null") + "]", &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0);
}

// One per channel, reached through the handler's data pointer; it owns the plug-in and points at
// the table that replies go through.
struct Registration {
    const EngineLibrary::Functions *api;
    std::unique_ptr<NativePlugin> plugin;
};

} // namespace

// std::exchange clears the handle before the engine call, so any later success, error or
// notImplemented does nothing and answered() becomes true.
void MethodReply::success(const QJsonValue &result) {
    if (m_reply != nullptr)
        m_api.fenwa_method_reply_success(std::exchange(m_reply, nullptr),
                                         encode(result).constData());
}

void MethodReply::error(const char *code, const QString &message) {
    if (m_reply != nullptr)
        m_api.fenwa_method_reply_error(std::exchange(m_reply, nullptr), code,
                                       message.toUtf8().constData());
}

void MethodReply::notImplemented() {
    if (m_reply != nullptr)
        m_api.fenwa_method_reply_not_implemented(std::exchange(m_reply, nullptr));
}

void registerPlugin(const EngineLibrary::Functions &api, FenwaPluginRegistrar *registrar,
                    const char *channel, std::unique_ptr<NativePlugin> plugin) {
    if (registrar == nullptr)
        return;
    auto *registration = new Registration{&api, std::move(plugin)};
    // The release callback is set before the handler is given the same pointer, so the registrar
    // owns the Registration and frees it, plug-in included.
    api.fenwa_plugin_registrar_set_release_callback(
        registrar, [](void *data) { delete static_cast<Registration *>(data); }, registration);
    api.fenwa_plugin_registrar_set_method_handler(
        registrar, channel,
        [](const char *method, const char *argumentsJson, FenwaMethodReply *cReply, void *data) {
            auto *registration = static_cast<Registration *>(data);
            MethodReply reply(*registration->api, cReply);
            // Nothing may unwind into the engine through this C boundary.
            try {
                const auto arguments = decode(argumentsJson);
                if (!arguments) {
                    reply.error("bad-arguments",
                                QStringLiteral("the arguments are not valid JSON"));
                    return;
                }
                registration->plugin->handleMethodCall(QString::fromUtf8(method ? method : ""),
                                                       *arguments, reply);
            } catch (const std::exception &error) {
                reply.error("failed", QString::fromUtf8(error.what()));
            } catch (...) {
                reply.error("failed", QStringLiteral("unexpected failure"));
            }
            // A plug-in that returned without answering gets not-implemented. The error answers
            // above have already cleared the handle, so this step skips them.
            if (!reply.answered())
                reply.notImplemented();
        },
        registration);
}

QWindow *viewWindow(const EngineLibrary::Functions &api, FenwaPluginRegistrar *registrar) {
    return registrar ? viewWindow(api, api.fenwa_plugin_registrar_get_view(registrar)) : nullptr;
}

QWindow *viewWindow(const EngineLibrary::Functions &api, FenwaView *view) {
    const WId id = view ? WId(api.fenwa_view_get_native_window(view)) : 0;
    if (id == 0)
        return nullptr;
    // The view shares this process's Qt; find it among the windows that
    // already have a native window (asking the others would make one).
    for (QWindow *window : QGuiApplication::allWindows()) {
        if (window->handle() != nullptr && window->winId() == id) {
            // The matching window may be a child, so climbing its parents yields the top-level
            // window.
            while (window->parent() != nullptr)
                window = window->parent();
            return window;
        }
    }
    return nullptr;
}

// A registrar lookup may return null; registerPlugin then does nothing for that plug-in.
void registerNativePlugins(const EngineLibrary::Functions &api, FenwaEngine *engine) {
    screenInfoPluginRegister(api,
                             api.fenwa_engine_get_plugin_registrar(engine, "ScreenInfoPlugin"));
    urlLauncherPluginRegister(api,
                              api.fenwa_engine_get_plugin_registrar(engine, "UrlLauncherPlugin"));
    windowManagerPluginRegister(
        api, api.fenwa_engine_get_plugin_registrar(engine, "WindowManagerPlugin"));
}
