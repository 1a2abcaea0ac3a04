/*
 * Routes the application's method calls to the plug-in handlers registered per channel name, and
 * routes the plug-ins' answers back. Handing a call over and delivering its answer are both queued
 * on this object, so each happens in a later turn of the event loop. The registry owns the
 * registrars, the handlers and the replies still open. A process-wide set of open reply pointers
 * lets the static answer() check a reply before touching it. shutdown() drops the open replies and
 * handlers, then calls each registrar's release callback.
 */
#include "main/plugin_registry.h"

#include "utils/log_categories.h"

#include <QDebug>

#include <QSet>

#include <exception>

namespace {
// Every reply still open, in any registry (GUI thread only).
QSet<FenwaMethodReply *> &openReplies() {
    // A function-local static shared by all registries, because answer() is static and must judge
    // a reply without knowing its registry.
    static QSet<FenwaMethodReply *> replies;
    return replies;
}
} // namespace

PluginRegistry::PluginRegistry(FenwaView *view, QObject *parent)
    : QObject(parent)
    , m_view(view) {}

PluginRegistry::~PluginRegistry() {
    shutdown();
}

FenwaPluginRegistrar *PluginRegistry::registrar(const QByteArray &name) {
    // Registrars are held by unique_ptr, so a returned pointer stays valid even when the vector
    // reallocates.
    for (const auto &registrar : m_registrars) {
        if (registrar->name == name)
            return registrar.get();
    }
    auto registrar = std::make_unique<FenwaPluginRegistrar>();
    registrar->registry = this;
    registrar->name = name;
    m_registrars.push_back(std::move(registrar));
    return m_registrars.back().get();
}

void PluginRegistry::setMethodHandler(const QByteArray &channel, FenwaMethodHandler handler,
                                      void *userData) {
    // insert replaces an existing entry, so the last handler set for a channel wins, whichever
    // registrar set it.
    if (handler == nullptr)
        m_handlers.remove(channel);
    else
        m_handlers.insert(channel, Handler{handler, userData});
}

void PluginRegistry::invokeMethod(const QString &channel, const QString &method,
                                  QByteArray argumentsJson, Completion completion) {
    // After shutdown the call is dropped and its completion never runs.
    if (m_shutDown)
        return;
    // Queued so the handler never runs inside the caller's stack. Qt does not run a queued functor
    // whose context object (this) has been destroyed.
    QMetaObject::invokeMethod(
        this,
        [this, channel, method, argumentsJson = std::move(argumentsJson),
         completion = std::move(completion)]() mutable {
            deliver(channel, method, argumentsJson, std::move(completion));
        },
        Qt::QueuedConnection);
}

void PluginRegistry::deliver(const QString &channel, const QString &method,
                             const QByteArray &argumentsJson, Completion completion) {
    // shutdown() may have run between queueing and delivery.
    if (m_shutDown)
        return;
    // Handlers are keyed by UTF-8 bytes.
    const auto handler = m_handlers.constFind(channel.toUtf8());
    if (handler == m_handlers.cend()) {
        complete(std::move(completion), MethodResult::of(MethodResult::Kind::missingPlugin));
        return;
    }
    // m_openReplies owns the reply until it is answered or shutdown runs; the plug-in gets only
    // the raw pointer.
    auto owned = std::make_unique<FenwaMethodReply>();
    FenwaMethodReply *reply = owned.get();
    reply->registry = this;
    reply->completion = std::move(completion);
    m_openReplies.emplace(reply, std::move(owned));
    // Marked open before the handler runs, so a handler that answers during the call still finds
    // its reply open.
    openReplies().insert(reply);

    // Kept in a local so the pointer handed to the handler stays valid for the whole call.
    const QByteArray methodName = method.toUtf8();
    try {
        handler->function(methodName.constData(), argumentsJson.constData(), reply,
                          handler->userData);
    } catch (const std::exception &error) {
        // A plug-in is C code as far as the engine knows; still, nothing it
        // throws may get into the event loop.
        answer(reply,
               MethodResult::error(QStringLiteral("failed"), QString::fromUtf8(error.what())));
    } catch (...) {
        // Catches anything thrown that is not a std::exception.
        answer(reply,
               MethodResult::error(QStringLiteral("failed"), QStringLiteral("unexpected failure")));
    }
}

void PluginRegistry::answer(FenwaMethodReply *reply, MethodResult result) {
    // A second answer, or an answer after shutdown, ends here.
    if (!openReplies().contains(reply)) {
        qCWarning(lcUi) << "A plug-in answered a method call that is not open";
        return;
    }
    // The reply's memory is followed only after it was found open.
    reply->registry->close(reply, std::move(result));
}

void PluginRegistry::close(FenwaMethodReply *reply, MethodResult result) {
    // answer() found the reply in the global set, and that set and m_openReplies change together,
    // so the find succeeds. The completion is moved out before erase destroys the reply.
    const auto open = m_openReplies.find(reply);
    openReplies().remove(reply);
    Completion completion = std::move(open->second->completion);
    m_openReplies.erase(open);
    complete(std::move(completion), std::move(result));
}

// The answer is queued again so the caller resumes in a later turn. Shutdown and an empty
// completion are checked when it runs.
void PluginRegistry::complete(Completion completion, MethodResult result) {
    QMetaObject::invokeMethod(
        this,
        [this, completion = std::move(completion), result = std::move(result)]() mutable {
            if (!m_shutDown && completion)
                completion(std::move(result));
        },
        Qt::QueuedConnection);
}

void PluginRegistry::shutdown() {
    if (m_shutDown)
        return;
    m_shutDown = true;
    // Removed from the global set first, so a later answer with one of these pointers is rejected
    // instead of reaching freed memory.
    for (const auto &open : m_openReplies)
        openReplies().remove(open.first);
    m_openReplies.clear();
    m_handlers.clear();
    for (const auto &registrar : m_registrars) {
        // The callback is nulled before it is called, so each release runs once.
        if (registrar->release != nullptr)
            std::exchange(registrar->release, nullptr)(registrar->releaseData);
    }
}
