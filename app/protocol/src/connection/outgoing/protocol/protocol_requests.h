#pragma once

// The protocol's own messages: they go out as they are, without the leading
// command byte of a function request.

#include "protocol/src/connection/outgoing/vexo_request.h"
#include "protocol/src/models/vexo_function.h"

// Asks the central unit to report one function now and on every change.
class SubscribeRequest final : public VexoRequest {
public:
    explicit SubscribeRequest(VexoFunction function)
        : m_function(std::move(function)) {}

    const VexoFunction &function() const noexcept { return m_function; }

    QByteArray toRequest(ByteWriter &writer) const override;
    using VexoRequest::toRequest;

private:
    bool sameFields(const VexoRequest &other) const override;

    VexoFunction m_function;
};

// The keep-alive probe on a local connection.
class LocalTestRequest final : public VexoRequest {
public:
    static const std::shared_ptr<const LocalTestRequest> &instance();

    QByteArray toRequest(ByteWriter &writer) const override;
    using VexoRequest::toRequest;

private:
    LocalTestRequest() = default;
    bool sameFields(const VexoRequest &) const override { return true; }
};

// The keep-alive probe on a cloud connection.
class CloudTestRequest final : public VexoRequest {
public:
    static const std::shared_ptr<const CloudTestRequest> &instance();

    QByteArray toRequest(ByteWriter &writer) const override;
    using VexoRequest::toRequest;

private:
    CloudTestRequest() = default;
    bool sameFields(const VexoRequest &) const override { return true; }
};
