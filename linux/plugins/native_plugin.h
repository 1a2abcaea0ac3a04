#pragma once

// What the host's plug-ins share: a handler object bound to one channel of a
// registrar, and the answer slot of one method call.

#include "engine_library.h"

#include <QJsonValue>
#include <QString>

#include <memory>

class QWindow;

// The answer to one method call; the first answer counts.
class MethodReply {
public:
    MethodReply(const EngineLibrary::Functions &api, FenwaMethodReply *reply)
        : m_api(api)
        , m_reply(reply) {}

    void success(const QJsonValue &result = QJsonValue::Null);
    void error(const char *code, const QString &message);
    void notImplemented();
    bool answered() const noexcept { return m_reply == nullptr; }

private:
    const EngineLibrary::Functions &m_api;
    FenwaMethodReply *m_reply;
};

class NativePlugin {
public:
    virtual ~NativePlugin() = default;
    virtual void handleMethodCall(const QString &method, const QJsonValue &arguments,
                                  MethodReply &reply) = 0;
};

// Hands `plugin` to the registrar's engine, which keeps it until the engine
// is destroyed and passes it every call on `channel`. A call that the plug-in
// leaves unanswered, or that throws, is answered for it.
void registerPlugin(const EngineLibrary::Functions &api, FenwaPluginRegistrar *registrar,
                    const char *channel, std::unique_ptr<NativePlugin> plugin);

// The top-level Qt window that holds the view (of the registrar's engine);
// null while there is none.
QWindow *viewWindow(const EngineLibrary::Functions &api, FenwaView *view);
QWindow *viewWindow(const EngineLibrary::Functions &api, FenwaPluginRegistrar *registrar);

// The registration entries, one per plug-in.
void screenInfoPluginRegister(const EngineLibrary::Functions &api, FenwaPluginRegistrar *registrar);
void urlLauncherPluginRegister(const EngineLibrary::Functions &api,
                               FenwaPluginRegistrar *registrar);
void windowManagerPluginRegister(const EngineLibrary::Functions &api,
                                 FenwaPluginRegistrar *registrar);

// Registers the host's plug-ins in the order screen information, URL
// launching, window management.
void registerNativePlugins(const EngineLibrary::Functions &api, FenwaEngine *engine);
