#pragma once

// The text a sensor card shows for a raw sensor value.

#include "protocol/src/models/sensor_config.h"
#include "protocol/src/models/sensor_type.h"

#include <QString>

#include <optional>

// `raw` is the report's measured value, `text` its ready-made display text
// (used for temperatures as it is), `second` its second raw value (the
// counter of a pulse sensor). ANALOG, WIND and POWER need the function's
// config. None for the types that show no value, and for a value that
// cannot be computed (no config, a pulse sensor without pulses per unit).
std::optional<QString> getSensorValue(SensorType type, int raw, const QString &text,
                                      const std::optional<SensorConfig> &config, int second);

namespace sensorvalue {

// `value` in fixed-point form with `decimals` decimals (0 to 20; outside that
// range the nearest bound), rounded to the nearest, halves away from zero.
// Independent of the process locale.
QString fixed(double value, int decimals);

} // namespace sensorvalue
