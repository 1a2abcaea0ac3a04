/*
 * Tunable-white requests for one function. SetTunableWhite carries a temperature and a brightness
 * written after command byte 230. ToggleTunableWhite always sends 3 followed by three 0xFE bytes,
 * so it differs from ToggleLastOff, whose only byte is 3.
 */
#pragma once

#include "protocol/src/connection/outgoing/vexo_function_request.h"

class SetTunableWhite final : public VexoFunctionRequest {
public:
    SetTunableWhite(VexoFunction function, int temperature, int brightness)
        : VexoFunctionRequest(std::move(function))
        , m_temperature(temperature)
        , m_brightness(brightness) {}

    int temperature() const noexcept { return m_temperature; } // kelvin
    int brightness() const noexcept { return m_brightness; }

private:
    void writeCommand(ByteWriter &writer) const override;
    bool sameFields(const VexoRequest &other) const override;

    int m_temperature;
    int m_brightness;
};

class ToggleTunableWhite final : public FixedFunctionRequest<3, 0xFE, 0xFE, 0xFE> {
public:
    explicit ToggleTunableWhite(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};
