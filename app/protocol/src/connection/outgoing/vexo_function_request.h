#pragma once

// A request that acts on one function: its bytes start with the function's
// address (central unit, type number, 16-bit load), then the request's own.

#include "protocol/src/connection/outgoing/vexo_request.h"
#include "protocol/src/models/vexo_function.h"

#include <cstdint>

class VexoFunctionRequest : public VexoRequest {
public:
    const VexoFunction &function() const noexcept { return m_function; }

    QByteArray toRequest(ByteWriter &writer) const final;
    using VexoRequest::toRequest;

protected:
    explicit VexoFunctionRequest(VexoFunction function)
        : m_function(std::move(function)) {}

    // The bytes after the address.
    virtual void writeCommand(ByteWriter &writer) const = 0;

    // Subclasses with fields of their own extend this.
    bool sameFields(const VexoRequest &other) const override;

private:
    VexoFunction m_function;
};

// A function request whose own bytes never change.
template<std::uint8_t... Command>
class FixedFunctionRequest : public VexoFunctionRequest {
protected:
    using VexoFunctionRequest::VexoFunctionRequest;

private:
    void writeCommand(ByteWriter &writer) const final { (writer.u8(Command), ...); }
};

// The address bytes every function request and subscription begins with.
void writeAddress(ByteWriter &writer, const VexoAddress &address);
