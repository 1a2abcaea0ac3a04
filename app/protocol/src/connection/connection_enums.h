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
    socketConnectOS,         // TCP connect: the system call failed
    socketConnectTimeout,    // TCP connect: timed out
    socketConnect,           // TCP connect: any other failure
    socketSubscriptionError, // TCP: the established stream broke
    amqpQueue,               // broker: could not consume from our queue
    amqpClient,              // broker: client error once connected
    amqpConnect,             // broker: could not connect or log in
    accessRefusedError,      // broker: reply code 403
    connectionTestTimeout,   // the tester heard nothing in time
};
Q_ENUM_NS(ConnectionErrorType)

} // namespace ConnectionEnumsMeta

using ConnectionEnumsMeta::ConnectionErrorType;
using ConnectionEnumsMeta::ConnectionStatus;
using ConnectionEnumsMeta::ConnectionType;
