#pragma once

// The application's side of a method channel: calls a method of the plug-in
// that the host program registered for the channel and waits for its answer.

#include "utils/printable_error.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class PluginRegistry;

// The plug-in answered with an error.
class PlatformException : public PrintableError {
public:
    PlatformException(QString code, QString message)
        : PrintableError(QStringLiteral("PlatformException(%1, %2)").arg(code, message))
        , m_code(std::move(code)) {}
    const QString &code() const noexcept { return m_code; }

private:
    QString m_code;
};

// No plug-in handles the method on that channel.
class MissingPluginException : public PrintableError {
public:
    MissingPluginException(const QString &method, const QString &channel)
        : PrintableError(
              QStringLiteral("MissingPluginException(No implementation found for method %1 on "
                             "channel %2)")
                  .arg(method, channel)) {}
};

class PlatformChannel {
public:
    PlatformChannel(PluginRegistry &registry, QString name);

    const QString &name() const noexcept { return m_name; }

    // The method's result. Throws PlatformException or MissingPluginException.
    // Never finishes when the engine shuts down first.
    QCoro::Task<QJsonValue> invokeMethod(QString method, QJsonValue arguments = QJsonValue::Null);

private:
    QPointer<PluginRegistry> m_registry;
    QString m_name;
};

namespace channeljson {
// Any JSON value as text, scalars included ("null", "true", "3", "\"a\"").
QByteArray encode(const QJsonValue &value);
// The value of a JSON text; nullopt when it is not exactly one JSON value.
std::optional<QJsonValue> decode(const QByteArray &text);
} // namespace channeljson
