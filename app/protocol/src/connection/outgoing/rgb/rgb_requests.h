/*
 * Colour requests for one function. SetRgbColor carries any colour, while TurnRgbOff always sends
 * 231 and three zero channels. So a SetRgbColor for black writes the same bytes, yet the two never
 * compare equal, because equality first requires the same class.
 */
#pragma once

#include "protocol/src/connection/outgoing/vexo_function_request.h"
#include "protocol/src/models/reports/report_values.h"

class SetRgbColor final : public VexoFunctionRequest {
public:
    SetRgbColor(VexoFunction function, const Rgb &rgb)
        : VexoFunctionRequest(std::move(function))
        , m_rgb(rgb) {}

    const Rgb &rgb() const noexcept { return m_rgb; }

private:
    void writeCommand(ByteWriter &writer) const override;
    bool sameFields(const VexoRequest &other) const override;

    Rgb m_rgb;
};

// The colour black: the group's way of switching off.
class TurnRgbOff final : public FixedFunctionRequest<231, 0, 0, 0> {
public:
    explicit TurnRgbOff(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};
