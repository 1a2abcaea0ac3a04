/*
 * Ventilation requests: SetLevel passes its int level to the writer as given behind byte 13, with
 * no clamping like DimTo's, and ToggleLastOff always sends the single byte 3.
 */
#pragma once

#include "protocol/src/connection/outgoing/vexo_function_request.h"

class SetLevel final : public VexoFunctionRequest {
public:
    SetLevel(VexoFunction function, int level)
        : VexoFunctionRequest(std::move(function))
        , m_level(level) {}

    int level() const noexcept { return m_level; }

private:
    void writeCommand(ByteWriter &writer) const override;
    bool sameFields(const VexoRequest &other) const override;

    int m_level;
};

class ToggleLastOff final : public FixedFunctionRequest<3> {
public:
    explicit ToggleLastOff(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};
