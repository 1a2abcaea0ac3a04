/*
 * Climate control requests for one function. Stepping the temperature or the sensor mode, and
 * toggling power, need only a number passed to FixedFunctionRequest. The setpoint, preset and
 * speed mode requests hold a value that writeCommand encodes and that sameFields compares together
 * with the base fields.
 */
#pragma once

#include "protocol/src/connection/outgoing/vexo_function_request.h"
#include "protocol/src/models/reports/report_enums.h"

class IncreaseTemperature final : public FixedFunctionRequest<21> {
public:
    explicit IncreaseTemperature(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class DecreaseTemperature final : public FixedFunctionRequest<22> {
public:
    explicit DecreaseTemperature(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class SetNextSensorMode final : public FixedFunctionRequest<30> {
public:
    explicit SetNextSensorMode(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class SetPreviousSensorMode final : public FixedFunctionRequest<52> {
public:
    explicit SetPreviousSensorMode(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class TogglePowerClimateControl final : public FixedFunctionRequest<104> {
public:
    explicit TogglePowerClimateControl(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

// Sends the setpoint as tenths of a kelvin (0 °C = 273 K), the fraction
// dropped: 21.5 °C goes as 2945.
class SetTemperatureRequest final : public VexoFunctionRequest {
public:
    // Any double is accepted: a setpoint at or below -273 °C, or NaN, sends 0, and from 6280.5 °C
    // upward the request sends 65535.
    SetTemperatureRequest(VexoFunction function, double temperature)
        : VexoFunctionRequest(std::move(function))
        , m_temperature(temperature) {}

    double temperature() const noexcept { return m_temperature; } // degrees Celsius

private:
    void writeCommand(ByteWriter &writer) const override;
    // Setpoints are compared as exact doubles, so 21.5 and 21.50001 differ even though both send
    // 2945.
    bool sameFields(const VexoRequest &other) const override;

    double m_temperature;
};

class SetPreset final : public VexoFunctionRequest {
public:
    // Sent as the single byte that wireValue() gives for the preset, with no separate command byte
    // in front.
    SetPreset(VexoFunction function, Preset preset)
        : VexoFunctionRequest(std::move(function))
        , m_preset(preset) {}

    Preset preset() const noexcept { return m_preset; }

private:
    void writeCommand(ByteWriter &writer) const override;
    bool sameFields(const VexoRequest &other) const override;

    Preset m_preset;
};

class SetSpeedMode final : public VexoFunctionRequest {
public:
    // Like SetPreset, this sends one byte from wireValue(), here for the speed mode.
    SetSpeedMode(VexoFunction function, SpeedMode speedMode)
        : VexoFunctionRequest(std::move(function))
        , m_speedMode(speedMode) {}

    SpeedMode speedMode() const noexcept { return m_speedMode; }

private:
    void writeCommand(ByteWriter &writer) const override;
    bool sameFields(const VexoRequest &other) const override;

    SpeedMode m_speedMode;
};
