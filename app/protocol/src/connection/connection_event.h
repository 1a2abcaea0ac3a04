/*
 * Defines each message the bloc is told as its own small struct and joins them in the
 * ConnectionEvent variant at the end, one alternative per handle overload of the bloc. Every
 * struct defines ==, so two events of the same kind with equal payload compare equal. Most use the
 * defaulted member-wise comparison, which leaves the decision to the payload's own operator==. The
 * payload-free structs are plain signals, and all instances of one compare equal.
 */
#pragma once

// Everything ConnectionBloc is told: by the application, and by its own
// connections, readers, tester and subscribe queue. Events are small values;
// requests and reports inside them are shared, immutable and compared by value.

#include "protocol/src/connection/connection_enums.h"
#include "protocol/src/connection/connection_options.h"
#include "protocol/src/connection/outgoing/vexo_request.h"
#include "protocol/src/connection/subscribe_sort_option.h"
#include "protocol/src/models/reports/report.h"
#include "protocol/src/models/vexo_address.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

// Equality goes through VexoLocalConnectionOptions' operator==, which skips xmlCreationDate and
// xmlCentrales. So two requests that differ only in those fields, with the same sortOptions,
// compare equal.
struct ConnectionLocalRequested {
    VexoLocalConnectionOptions options;
    QList<ConnectionSubscribeSortOption> sortOptions;

    friend bool operator==(const ConnectionLocalRequested &,
                           const ConnectionLocalRequested &) = default;
};

// The options compare on login data, functions, installation and product number, devicePassword
// included, but not on the configuration fields.
struct ConnectionCloudRequested {
    VexoCloudConnectionOptions options;
    QList<ConnectionSubscribeSortOption> sortOptions;

    friend bool operator==(const ConnectionCloudRequested &,
                           const ConnectionCloudRequested &) = default;
};

struct ConnectionSubscribeToFunctionRequested {
    VexoFunction function;

    friend bool operator==(const ConnectionSubscribeToFunctionRequested &,
                           const ConnectionSubscribeToFunctionRequested &) = default;
};

struct ConnectionSubscribeSortPriorityChanged {
    ConnectionSubscribeSortOption option;

    friend bool operator==(const ConnectionSubscribeSortPriorityChanged &,
                           const ConnectionSubscribeSortPriorityChanged &) = default;
};

struct ConnectionResetRequested {
    friend bool operator==(const ConnectionResetRequested &,
                           const ConnectionResetRequested &) = default;
};

// `error` is the failure's printed form; never a credential.
struct ConnectionError {
    // Defaults to the generic TCP connect failure, so a default-built error reads as socketConnect
    // with no text.
    ConnectionErrorType type = ConnectionErrorType::socketConnect;
    // Absent when whoever raises the error has no text; the tester's timeout is sent that way.
    std::optional<QString> error;

    friend bool operator==(const ConnectionError &, const ConnectionError &) = default;
};

struct ConnectionSendVexoRequest {
    VexoRequestPtr request;
    VexoAddress address;

    friend bool operator==(const ConnectionSendVexoRequest &a, const ConnectionSendVexoRequest &b) {
        // Requests are compared with sameRequest, not by pointer, and the addresses must match as
        // well.
        return sameRequest(a.request, b.request) && a.address == b.address;
    }
};

// Without a report: the function did not answer its subscription in time.
struct ConnectionReportReceived {
    std::shared_ptr<const Report> report;
    VexoAddress address;

    friend bool operator==(const ConnectionReportReceived &a, const ConnectionReportReceived &b) {
        // Two present reports compare by value and two missing ones match, but one present and one
        // missing never do. So a timeout event differs from any real report for the same address.
        const bool sameReport =
            a.report && b.report ? *a.report == *b.report : !a.report && !b.report;
        return sameReport && a.address == b.address;
    }
};

struct ConnectionAccepted {
    // Unset by default, so a default-built event names neither connection.
    ConnectionType type = ConnectionType::unset;

    friend bool operator==(const ConnectionAccepted &, const ConnectionAccepted &) = default;
};

struct ConnectionPublicIpProvided {
    QString publicIp;

    friend bool operator==(const ConnectionPublicIpProvided &,
                           const ConnectionPublicIpProvided &) = default;
};

struct ConnectionLocalSendTestRequestRequested {
    friend bool operator==(const ConnectionLocalSendTestRequestRequested &,
                           const ConnectionLocalSendTestRequestRequested &) = default;
};

struct ConnectionCloudSendTestRequestRequested {
    friend bool operator==(const ConnectionCloudSendTestRequestRequested &,
                           const ConnectionCloudSendTestRequestRequested &) = default;
};

struct ConnectionRetryRequested {
    friend bool operator==(const ConnectionRetryRequested &,
                           const ConnectionRetryRequested &) = default;
};

// On every TCP read.
struct ConnectionLocalMessageReceived {
    friend bool operator==(const ConnectionLocalMessageReceived &,
                           const ConnectionLocalMessageReceived &) = default;
};

// On every broker message.
struct ConnectionCloudMessageReceived {
    friend bool operator==(const ConnectionCloudMessageReceived &,
                           const ConnectionCloudMessageReceived &) = default;
};

struct ConnectionResetPublicIp {
    friend bool operator==(const ConnectionResetPublicIp &,
                           const ConnectionResetPublicIp &) = default;
};

using ConnectionEvent =
    std::variant<ConnectionLocalRequested, ConnectionCloudRequested,
                 ConnectionSubscribeToFunctionRequested, ConnectionSubscribeSortPriorityChanged,
                 ConnectionResetRequested, ConnectionError, ConnectionSendVexoRequest,
                 ConnectionReportReceived, ConnectionAccepted, ConnectionPublicIpProvided,
                 ConnectionLocalSendTestRequestRequested, ConnectionCloudSendTestRequestRequested,
                 ConnectionRetryRequested, ConnectionLocalMessageReceived,
                 ConnectionCloudMessageReceived, ConnectionResetPublicIp>;
