// What the native plug-ins share: a handler object bound to one channel of a
// registrar, and the answer slot of a method call.
#pragma once

#include <memory>
#include <string>

#include "engine_api.h"
#include "json.h"

class Engine;

// The answer to one method call; answered once, later answers are ignored.
class MethodReply {
public:
    explicit MethodReply(FenwaMethodReply *reply)
        : reply_(reply) {}
    void Success(const std::string &result_json = "null");
    void Error(const char *code, const std::string &message);
    void NotImplemented();
    bool answered() const { return reply_ == nullptr; }

private:
    FenwaMethodReply *reply_;
};

class NativePlugin {
public:
    virtual ~NativePlugin() = default;
    virtual void HandleMethodCall(const std::string &method, const JsonValue &arguments,
                                  MethodReply &reply) = 0;
};

// Hands `plugin` to the registrar's engine, which keeps it until the engine
// is destroyed and passes it every call on `channel`.
void RegisterPlugin(FenwaPluginRegistrar *registrar, const char *channel,
                    std::unique_ptr<NativePlugin> plugin);

// The registration entries, one per plug-in.
void ScreenInfoPluginRegisterWithRegistrar(FenwaPluginRegistrar *registrar);
void UrlLauncherPluginRegisterWithRegistrar(FenwaPluginRegistrar *registrar);
void WindowManagerPluginRegisterWithRegistrar(FenwaPluginRegistrar *registrar);

// Registers the program's native plug-ins, in the order screen information,
// URL launching, window management.
void RegisterNativePlugins(Engine &engine);
