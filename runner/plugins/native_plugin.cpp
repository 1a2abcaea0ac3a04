/*
 * Connects the engine's C plug-in API to C++ NativePlugin objects. RegisterPlugin gives the
 * plug-in to the registrar and installs one handler per channel, and each call through that
 * handler parses the arguments, dispatches, catches exceptions and makes sure a reply is sent.
 * MethodReply forwards to the C reply functions and then clears its pointer, so only the first
 * answer is delivered.
 */
#include "plugins/native_plugin.h"

#include <exception>

#include "engine_library.h"

namespace {
const EngineLibrary::Functions &Api() {
    return EngineLibrary::Instance().functions();
}
} // namespace

// Clearing reply_ is what answered() tests. A second answer of any kind does nothing.
void MethodReply::Success(const std::string &result_json) {
    if (reply_ != nullptr) {
        Api().fenwa_method_reply_success(reply_, result_json.c_str());
        reply_ = nullptr;
    }
}

void MethodReply::Error(const char *code, const std::string &message) {
    if (reply_ != nullptr) {
        Api().fenwa_method_reply_error(reply_, code, message.c_str());
        reply_ = nullptr;
    }
}

void MethodReply::NotImplemented() {
    if (reply_ != nullptr) {
        Api().fenwa_method_reply_not_implemented(reply_);
        reply_ = nullptr;
    }
}

void RegisterPlugin(FenwaPluginRegistrar *registrar, const char *channel,
                    std::unique_ptr<NativePlugin> plugin) {
    // With no registrar, the unique_ptr still owns the plug-in and deletes it on return.
    if (registrar == nullptr) {
        return;
    }
    const auto &api = Api();
    // From here the registrar owns the plug-in and frees it through the release callback. The
    // lambdas capture nothing, so they convert to C function pointers, and they reach the plug-in
    // only through user_data.
    NativePlugin *owned = plugin.release();
    api.fenwa_plugin_registrar_set_release_callback(
        registrar, [](void *user_data) { delete static_cast<NativePlugin *>(user_data); }, owned);
    api.fenwa_plugin_registrar_set_method_handler(
        registrar, channel,
        [](const char *method, const char *arguments_json, FenwaMethodReply *c_reply,
           void *user_data) {
            MethodReply reply(c_reply);
            // Nothing may unwind into the engine through this C boundary.
            try {
                // Missing arguments are treated as JSON null.
                const auto arguments = ParseJson(arguments_json ? arguments_json : "null");
                if (!arguments) {
                    reply.Error("bad-arguments", "the arguments are not valid JSON");
                    return;
                }
                static_cast<NativePlugin *>(user_data)->HandleMethodCall(method ? method : "",
                                                                         *arguments, reply);
            } catch (const std::exception &error) {
                reply.Error("failed", error.what());
            } catch (...) {
                reply.Error("failed", "unexpected failure");
            }
            // Every call gets exactly one answer. This fallback covers a handler that returns
            // without replying, while a handler that replies and then throws only has its Error
            // ignored.
            if (!reply.answered()) {
                reply.NotImplemented();
            }
        },
        owned);
}

void RegisterNativePlugins(Engine &engine) {
    ScreenInfoPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("ScreenInfoPlugin"));
    UrlLauncherPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("UrlLauncherPlugin"));
    WindowManagerPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("WindowManagerPlugin"));
}
