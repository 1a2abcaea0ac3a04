/*
 * Sends a method call on a named channel through the plug-in registry and lets a coroutine wait
 * for its answer. A short-lived QObject per call receives the result from the registry's
 * completion callback and emits a signal that the coroutine awaits. The result's kind then picks a
 * return value or an exception. JSON values travel as compact text, wrapped in an array so that
 * scalars can be written and read.
 */
#include "main/platform_channel.h"

#include "main/plugin_registry.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <qcoro/qcorosignal.h>

#include <optional>

namespace {

// Carries one answer from the registry's completion to the waiting coroutine.
class PendingMethodCall : public QObject {
    Q_OBJECT

public:
    void finish(MethodResult result) {
        m_result = std::move(result);
        Q_EMIT finished();
    }
    const MethodResult &result() const noexcept { return m_result; }

Q_SIGNALS:
    void finished();

private:
    MethodResult m_result;
};

} // namespace

PlatformChannel::PlatformChannel(PluginRegistry &registry, QString name)
    : m_registry(&registry)
    , m_name(std::move(name)) {}

QCoro::Task<QJsonValue> PlatformChannel::invokeMethod(QString method, QJsonValue arguments) {
    auto call = std::make_unique<PendingMethodCall>();
    if (m_registry.isNull())
        throw MissingPluginException(method, m_name);
    // The completion reaches the call through a QPointer: if the coroutine frame, which owns call,
    // is gone first, the answer is dropped.
    QPointer<PendingMethodCall> pending = call.get();
    m_registry->invokeMethod(m_name, method, channeljson::encode(arguments),
                             [pending](MethodResult result) {
                                 if (pending)
                                     pending->finish(std::move(result));
                             });
    co_await qCoro(call.get(), &PendingMethodCall::finished);

    const MethodResult &result = call->result();
    switch (result.kind) {
    case MethodResult::Kind::success:
        if (const auto value = channeljson::decode(result.json))
            co_return *value;
        throw PlatformException(QStringLiteral("bad-result"),
                                QStringLiteral("the plug-in's result is not valid JSON"));
    case MethodResult::Kind::error:
        throw PlatformException(result.code, result.message);
    case MethodResult::Kind::notImplemented:
    case MethodResult::Kind::missingPlugin:
        break;
    }
    throw MissingPluginException(method, m_name);
}

namespace channeljson {

QByteArray encode(const QJsonValue &value) {
    // QJsonDocument writes arrays and objects only: wrap, then unwrap.
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Strips the brackets of the wrapping array: the value 5 is written as [5] and sent as 5.
    return text.mid(1, text.size() - 2);
}

std::optional<QJsonValue> decode(const QByteArray &text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "]", &error);
    // Rejects text that is not exactly one JSON value: empty text parses as [] with no element,
    // and 1,2 parses as two elements.
    if (error.error != QJsonParseError::NoError || !document.isArray() ||
        document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0);
}

} // namespace channeljson

#include "platform_channel.moc"
