#pragma once

// The values are in this order on purpose: code may rely on their index.

enum class ConnectionType { local, cloud, unset };

enum class ConnectionStatus { idle, pending, error, established, retrying };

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
