/*
 * Encodes climate requests for the wire. A setpoint becomes command 87 followed by a 16-bit count
 * of tenths of a kelvin, while a preset or a speed mode goes as the single byte that wireValue()
 * gives.
 */
#include "protocol/src/connection/outgoing/climatecontrol/climate_control_requests.h"

#include <cmath>

namespace {

// A setpoint 16 bits cannot carry (or no number at all) goes as the nearer
// end rather than wrapping round to a far-off one.
int tenthsOfKelvin(double celsius) {
    // 21.5 °C gives trunc(2945.0) = 2945. -280 °C gives -70, and NaN fails the test below; both
    // are sent as 0. 7000 °C gives 72730, which is sent as 65535.
    const double tenths = std::trunc((celsius + 273) * 10);
    if (!(tenths > 0))
        return 0;
    return tenths >= 0xFFFF ? 0xFFFF : int(tenths);
}

} // namespace

void SetTemperatureRequest::writeCommand(ByteWriter &writer) const {
    writer.u8(87).u16(tenthsOfKelvin(m_temperature));
}

bool SetTemperatureRequest::sameFields(const VexoRequest &other) const {
    return VexoFunctionRequest::sameFields(other) &&
           m_temperature == static_cast<const SetTemperatureRequest &>(other).m_temperature;
}

void SetPreset::writeCommand(ByteWriter &writer) const {
    writer.u8(wireValue(m_preset));
}

bool SetPreset::sameFields(const VexoRequest &other) const {
    return VexoFunctionRequest::sameFields(other) &&
           m_preset == static_cast<const SetPreset &>(other).m_preset;
}

void SetSpeedMode::writeCommand(ByteWriter &writer) const {
    writer.u8(wireValue(m_speedMode));
}

bool SetSpeedMode::sameFields(const VexoRequest &other) const {
    return VexoFunctionRequest::sameFields(other) &&
           m_speedMode == static_cast<const SetSpeedMode &>(other).m_speedMode;
}
