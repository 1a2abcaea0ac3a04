/*
 * Records connection events and turns each one into a short, case-sensitive text, so tests can
 * compare what happened against a list of expected strings. The EventRecorder hands out a sink
 * that appends every delivered event to its public list in arrival order. The texts, counts and
 * errors are all worked out again from that list on every call. Any sink must not outlive the
 * recorder it came from.
 */
#pragma once

// What the connection's parts told the bloc, as short texts that a table of
// cases can spell out, and a sink that records them.

#include "protocol/src/connection/connection_event.h"
#include "protocol/src/connection/connection_event_sink.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace connectiontest {

// Each listed enumerator has its own case. A value outside them, such as an integer cast to the
// enum, falls past the switch and reads "?".
inline QString errorTypeName(ConnectionErrorType type) {
    switch (type) {
    case ConnectionErrorType::socketConnectOS:
        return QStringLiteral("socketConnectOS");
    case ConnectionErrorType::socketConnectTimeout:
        return QStringLiteral("socketConnectTimeout");
    case ConnectionErrorType::socketConnect:
        return QStringLiteral("socketConnect");
    case ConnectionErrorType::socketSubscriptionError:
        return QStringLiteral("socketSubscriptionError");
    case ConnectionErrorType::amqpQueue:
        return QStringLiteral("amqpQueue");
    case ConnectionErrorType::amqpClient:
        return QStringLiteral("amqpClient");
    case ConnectionErrorType::amqpConnect:
        return QStringLiteral("amqpConnect");
    case ConnectionErrorType::accessRefusedError:
        return QStringLiteral("accessRefusedError");
    case ConnectionErrorType::connectionTestTimeout:
        return QStringLiteral("connectionTestTimeout");
    }
    return QStringLiteral("?");
}

// Both unset and any value not listed reach the final return, so both read "unset".
inline QString typeName(ConnectionType type) {
    switch (type) {
    case ConnectionType::local:
        return QStringLiteral("local");
    case ConnectionType::cloud:
        return QStringLiteral("cloud");
    case ConnectionType::unset:
        break;
    }
    return QStringLiteral("unset");
}

// Joins the unit, type and load with dots: centralUnit 1, vexoFunctionType 14, load 1 gives
// "1.14.1".
inline QString addressText(const VexoAddress &a) {
    return QStringLiteral("%1.%2.%3").arg(a.centralUnit).arg(a.vexoFunctionType).arg(a.load);
}

// "Report(1.1.5 status 0)", "Report(1.14.1 none)", "Accepted(local)", ...
inline QString describe(const ConnectionEvent &event) {
    // The generic lambda picks a branch at compile time from the decayed alternative type. Any
    // event kind not named here reads "Other", so such kinds cannot be told apart in the texts.
    return std::visit(
        [](const auto &e) -> QString {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, ConnectionReportReceived>) {
                // Passing both strings to one arg() call fills %1 and %2 in a single pass, so text
                // inside the address is never substituted again.
                return QStringLiteral("Report(%1 %2)")
                    .arg(addressText(e.address),
                         e.report ? QStringLiteral("status %1").arg(e.report->status())
                                  : QStringLiteral("none"));
            } else if constexpr (std::is_same_v<E, ConnectionAccepted>) {
                return QStringLiteral("Accepted(%1)").arg(typeName(e.type));
            } else if constexpr (std::is_same_v<E, ConnectionPublicIpProvided>) {
                return QStringLiteral("PublicIp(%1)").arg(e.publicIp);
            } else if constexpr (std::is_same_v<E, ConnectionError>) {
                return QStringLiteral("Error(%1)").arg(errorTypeName(e.type));
            } else if constexpr (std::is_same_v<E, ConnectionSubscribeToFunctionRequested>) {
                return QStringLiteral("Subscribe(%1)").arg(addressText(e.function.address));
            } else if constexpr (std::is_same_v<E, ConnectionLocalMessageReceived>) {
                return QStringLiteral("LocalMessage");
            } else if constexpr (std::is_same_v<E, ConnectionCloudMessageReceived>) {
                return QStringLiteral("CloudMessage");
            } else if constexpr (std::is_same_v<E, ConnectionLocalSendTestRequestRequested>) {
                return QStringLiteral("LocalTest");
            } else if constexpr (std::is_same_v<E, ConnectionCloudSendTestRequestRequested>) {
                return QStringLiteral("CloudTest");
            } else {
                return QStringLiteral("Other");
            }
        },
        event);
}

class EventRecorder {
public:
    // The lambda captures this, so the recorder must stay alive and in place for as long as any
    // copy of the sink can still be called.
    ConnectionEventSink sink() {
        return [this](ConnectionEvent event) { events.append(std::move(event)); };
    }

    QStringList texts() const {
        QStringList out;
        for (const ConnectionEvent &e : events)
            out.append(describe(e));
        return out;
    }

    // Compares the whole text exactly and rebuilds every description on each call. For example,
    // count("LocalTest") ignores "LocalMessage".
    int count(const QString &text) const { return int(texts().count(text)); }

    // The errors among the events, in order.
    QList<ConnectionError> errors() const {
        QList<ConnectionError> out;
        for (const ConnectionEvent &event : events) {
            // get_if returns null for every other alternative, which leaves only the errors,
            // copied in their original order.
            if (const auto *error = std::get_if<ConnectionError>(&event))
                out.append(*error);
        }
        return out;
    }

    // Public so a test can inspect the raw variants or clear them between steps.
    QList<ConnectionEvent> events;
};

} // namespace connectiontest
