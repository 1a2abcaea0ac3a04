#pragma once

// The colour of a climate-mode icon, as the position (1 to 35) of the colour
// in the current palette: heating is red, cooling and drying blue, every
// other mode the primary colour.

#include "protocol/src/models/reports/report_enums.h"

namespace SensorModeIconColorExt {

inline constexpr int primaryColor = 1;
inline constexpr int redColor = 32;
inline constexpr int blueColor = 35;

constexpr int iconColorPosition(SensorMode mode) {
    switch (mode) {
    case SensorMode::HEAT:
    case SensorMode::HEATP:
        return redColor;
    case SensorMode::COOL:
    case SensorMode::DRY:
        return blueColor;
    case SensorMode::NONE:
    case SensorMode::AUTO:
    case SensorMode::VENT:
    case SensorMode::STOP:
        break;
    }
    return primaryColor;
}

} // namespace SensorModeIconColorExt
