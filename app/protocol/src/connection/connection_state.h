#pragma once

// The state of the Vexo connection as ConnectionBloc publishes it.

#include "protocol/src/connection/connection_enums.h"
#include "protocol/src/connection/connection_options.h"
#include "protocol/src/models/reports/report.h"
#include "protocol/src/utils/nullable.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// The error that ended a connection. `error` is the failure's printed form
// (the socket's or the broker client's error text), never a credential.
struct ConnectionErrorState {
    ConnectionErrorType type = ConnectionErrorType::socketConnect;
    std::optional<QString> error;

    friend bool operator==(const ConnectionErrorState &, const ConnectionErrorState &) = default;
};

// The newest report of every address, keyed by Report::id(); implicitly
// shared, so a state's map never changes under it. Reports compare by
// identity: a freshly received report is a new state even if equal in value.
using ConnectionReports = QHash<int, std::shared_ptr<const Report>>;

// Replacements for ConnectionState::copyWith; an absent field keeps its value.
// Mind the wrapping: `.reports = ConnectionReports()` empties the reports and
// `.error = Nullable<ConnectionErrorState>()` clears the error, while
// `.reports = {}` or `.error = std::nullopt` keep them.
struct ConnectionStateChanges {
    std::optional<ConnectionType> type{};
    std::optional<ConnectionStatus> status{};
    std::optional<Nullable<ConnectionErrorState>> error{};
    std::optional<ConnectionReports> reports{};
    std::optional<int> retryCount{};
    std::optional<Nullable<QString>> publicIp{};
    std::optional<VexoLocalConnectionOptions> localConnectionOptions{};
    std::optional<VexoCloudConnectionOptions> cloudConnectionOptions{};
};

// QML reads what the screens show of it as a gadget; the reports and the
// connection options (which hold credentials) stay in C++.
struct ConnectionState {
    Q_GADGET
    Q_PROPERTY(ConnectionEnumsMeta::ConnectionType type MEMBER type)
    Q_PROPERTY(ConnectionEnumsMeta::ConnectionStatus status MEMBER status)
    Q_PROPERTY(bool hasError READ hasError)
    Q_PROPERTY(ConnectionEnumsMeta::ConnectionErrorType errorType READ errorType)
    Q_PROPERTY(int retryCount MEMBER retryCount)
    Q_PROPERTY(QString publicIp READ publicIpText)

public:
    ConnectionType type = ConnectionType::unset;
    ConnectionStatus status = ConnectionStatus::idle;
    std::optional<ConnectionErrorState> error; // set only with status error
    ConnectionReports reports;
    int retryCount = 0;              // reconnection attempts since the last established connection
    std::optional<QString> publicIp; // from the cloud handshake reply
    std::optional<VexoLocalConnectionOptions> localConnectionOptions;
    std::optional<VexoCloudConnectionOptions> cloudConnectionOptions;

    using Changes = ConnectionStateChanges;

    // Unset, idle, nothing else.
    static ConnectionState initial() { return {}; }

    ConnectionState copyWith(const Changes &changes) const;

    bool hasError() const { return error.has_value(); }
    // The error's type; socketConnect while there is no error.
    ConnectionErrorType errorType() const {
        return error ? error->type : ConnectionErrorType::socketConnect;
    }
    // Empty while none is known.
    QString publicIpText() const { return publicIp.value_or(QString()); }

    friend bool operator==(const ConnectionState &a, const ConnectionState &b);
};
