#pragma once

// The values are in this order on purpose: code may rely on their index.
// They live in a namespace of their own so that the meta-object system (and
// so QML) knows the names; the rest of the code sees them through the
// using-declarations at the end.

#include <QObject>

namespace ConnectionEnumsMeta {
Q_NAMESPACE

enum class ConnectionType { local, cloud, unset };
Q_ENUM_NS(ConnectionType)

enum class ConnectionStatus { idle, pending, error, established, retrying };
Q_ENUM_NS(ConnectionStatus)

// What ended a connection.
enum class ConnectionErrorType {
    socketConnectOS,         // local connect failed with an operating-system error
    socketConnectTimeout,    // local connect got no answer in time
    socketConnect,           // local connect failed otherwise
    socketSubscriptionError, // error on the open TCP stream
    amqpQueue,               // consuming the broker queue failed
    amqpClient,              // the broker client reported an error after connecting
    amqpConnect,             // connecting to the broker failed
    accessRefusedError,      // the broker refused access (reply code 403)
    connectionTestTimeout,   // no data within the connection test's limit
};
Q_ENUM_NS(ConnectionErrorType)

} // namespace ConnectionEnumsMeta

using ConnectionEnumsMeta::ConnectionErrorType;
using ConnectionEnumsMeta::ConnectionStatus;
using ConnectionEnumsMeta::ConnectionType;
