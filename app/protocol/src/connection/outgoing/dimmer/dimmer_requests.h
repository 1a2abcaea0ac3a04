#pragma once

#include "protocol/src/connection/outgoing/vexo_function_request.h"

class DimmerToggle final : public FixedFunctionRequest<103> {
public:
    explicit DimmerToggle(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

// Dims to a level in percent; a level outside 0..100 is sent as the nearer end.
class DimTo final : public VexoFunctionRequest {
public:
    DimTo(VexoFunction function, int level)
        : VexoFunctionRequest(std::move(function))
        , m_level(level) {}

    int level() const noexcept { return m_level; }

private:
    void writeCommand(ByteWriter &writer) const override;
    bool sameFields(const VexoRequest &other) const override;

    int m_level;
};
