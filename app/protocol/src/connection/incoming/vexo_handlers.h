#pragma once

// Handlers listen to a reader's published objects and report them to
// ConnectionBloc; each takes only the objects of its own type.

#include "protocol/src/connection/connection_event_sink.h"
#include "protocol/src/connection/incoming/vexo_adapters.h"

#include <functional>

class MotorManager;

class VexoHandlerBase {
public:
    virtual ~VexoHandlerBase() = default;
    virtual void handle(const VexoObject &object) = 0;
};

template<class T>
class VexoHandler : public VexoHandlerBase {
public:
    explicit VexoHandler(ConnectionEventSink sink)
        : m_sink(std::move(sink)) {}

    void handle(const VexoObject &object) final {
        if (const auto *typed = dynamic_cast<const T *>(&object))
            onEvent(*typed);
    }

    virtual void onEvent(const T &object) = 0;

protected:
    ConnectionEventSink m_sink;
};

class FunctionGetReportHandler final : public VexoHandler<AdapterFunctionReport> {
public:
    FunctionGetReportHandler(ConnectionEventSink sink, MotorManager *motors)
        : VexoHandler(std::move(sink))
        , m_motors(motors) {}

    void onEvent(const AdapterFunctionReport &object) override;

private:
    MotorManager *m_motors;
};

class HandshakeHandler final : public VexoHandler<AdapterHandshake> {
public:
    // `onHandled` marks the reader's handshake as received.
    HandshakeHandler(ConnectionEventSink sink, std::function<void()> onHandled)
        : VexoHandler(std::move(sink))
        , m_onHandled(std::move(onHandled)) {}

    void onEvent(const AdapterHandshake &object) override;

    // The address without trailing NULs and blanks, or nothing when the rest
    // is not an IP address literal.
    static std::optional<QString> cleanPublicIp(const QString &publicIp);

private:
    std::function<void()> m_onHandled;
};
