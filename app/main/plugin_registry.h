#pragma once

// The host side of the method channels: plug-ins registered by the host
// program answer the method calls that the application makes by channel
// name. Everything runs on the GUI thread; a call is handed to its handler in
// a later turn of the event loop and its answer reaches the caller in a later
// turn again, so neither side ever re-enters the other.

#include "main/engine_api.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class PluginRegistry;

// How a method call ended.
struct MethodResult {
    enum class Kind { success, error, notImplemented, missingPlugin };
    Kind kind = Kind::success;
    QByteArray json = "null"; // the result value (success)
    QString code;             // error
    QString message;          // error

    static MethodResult success(QByteArray json) {
        return {Kind::success, std::move(json), {}, {}};
    }
    static MethodResult error(QString code, QString message) {
        return {Kind::error, {}, std::move(code), std::move(message)};
    }
    static MethodResult of(Kind kind) { return {kind, {}, {}, {}}; }
};

// One plug-in's access to the engine, handed out once per plug-in name.
struct FenwaPluginRegistrar {
    PluginRegistry *registry = nullptr;
    QByteArray name;
    FenwaReleaseCallback release = nullptr;
    void *releaseData = nullptr;
};

// The answer slot of one call in flight.
struct FenwaMethodReply {
    PluginRegistry *registry = nullptr;
    std::function<void(MethodResult)> completion;
};

class PluginRegistry : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void(MethodResult)>;

    explicit PluginRegistry(FenwaView *view, QObject *parent = nullptr);
    // Shuts down if that has not happened yet.
    ~PluginRegistry() override;

    FenwaView *view() const noexcept { return m_view; }

    // The registrar of that plug-in name; the same name gives the same one.
    FenwaPluginRegistrar *registrar(const QByteArray &name);

    // One handler per channel, whichever registrar set it; null removes it.
    void setMethodHandler(const QByteArray &channel, FenwaMethodHandler handler, void *userData);

    // The application's side: hands the call to the channel's handler in a
    // later turn; `completion` runs once, in a later turn, unless the registry
    // shuts down first. A channel without handler ends as missingPlugin.
    void invokeMethod(const QString &channel, const QString &method, QByteArray argumentsJson,
                      Completion completion);

    // A plug-in's answer, for whichever registry the reply belongs to. A
    // reply that is not open any more (answered, or dropped at shutdown) is
    // ignored: the pointer is only looked up, never followed.
    static void answer(FenwaMethodReply *reply, MethodResult result);

    // Drops the calls still open and lets every plug-in free what it set up
    // (its release callback, once). Calls made later are dropped.
    void shutdown();

private:
    struct Handler {
        FenwaMethodHandler function = nullptr;
        void *userData = nullptr;
    };

    void deliver(const QString &channel, const QString &method, const QByteArray &argumentsJson,
                 Completion completion);
    void complete(Completion completion, MethodResult result);
    void close(FenwaMethodReply *reply, MethodResult result);

    FenwaView *m_view;
    bool m_shutDown = false;
    std::vector<std::unique_ptr<FenwaPluginRegistrar>> m_registrars;
    QHash<QByteArray, Handler> m_handlers;
    std::unordered_map<FenwaMethodReply *, std::unique_ptr<FenwaMethodReply>> m_openReplies;
};
