#pragma once

// What the climate control sheet of a thermostat shows for its report and
// configuration: the set point on the circular slider, the texts in its
// centre, the fan speed and climate mode with their glyphs and colours, and
// the items of the preset, fan speed and mode bars.

#include "protocol/src/models/reports/report.h"
#include "protocol/src/models/reports/report_enums.h"
#include "protocol/src/models/sensor_config.h"

#include <QList>
#include <QString>

#include <optional>

namespace climate {

constexpr double minimumSetPoint = 5;
constexpr double maximumSetPoint = 30;

// Ties round away from zero (21.25 -> 21.5, while 21.24 -> 21.0).
double roundedToHalfDegree(double celsius);

// The fan speed the slider shows for the report's flags: bit 3 picks the
// first speed field (bits 0 to 2), else the second (bits 4 to 6); the
// highest speed set in the field wins.
SpeedMode shownFanSpeed(int flags);
bool firstSpeedFieldSet(int flags);
bool secondSpeedFieldSet(int flags);

// Glyphs of the icon font; 0 for none.
int modeGlyph(SensorMode mode);
int fanSpeedGlyph(SpeedMode speed); // LOW, MEDIUM, HIGH
int presetGlyph(Preset preset);
constexpr int previousModeGlyph = 59455;
constexpr int nextModeGlyph = 59459;

// Palette positions (1 to 35).
constexpr int translucentColour = 30;
constexpr int onSurfaceColour = 21;
// The mode glyph's colour: see-through while neither speed field is set.
int modeGlyphColour(SensorMode mode, int flags);

// The preset bar, in its order: DAY, NIGHT, ECO, MANUAL.
enum class ItemState { active, inactive, disabled };
QList<Preset> presetItems();
ItemState presetItemState(Preset item, std::optional<Preset> current);

// The fan speed bar of a unit with `speedCount` speeds.
QList<SpeedMode> speedModeItems(int speedCount);

// Everything the sheet draws, from the function's report (anything but a
// sensor report, or none, counts as none) and configuration.
struct ClimateView {
    bool hasSensor = false;
    bool on = false;
    double setPoint = minimumSetPoint; // as reported
    double measured = minimumSetPoint;
    QString errorText; // the sensor's error in place of the measured value
    std::optional<Preset> preset;
    std::optional<SensorMode> mode;
    SpeedMode speedMode = SpeedMode::NONE; // the reported fan speed mode
    int flags = 0;
    int speedCount = 0; // 0 without a configuration
    bool measurement = true;

    // Where the slider's handle stands.
    double sliderValue() const;
    // "21.5°C": the reported set point to the nearest half degree.
    QString setPointText() const;
    // The line under it: the error, else the measured temperature; empty
    // without the measurement flag.
    QString measuredText() const;
    bool measuredIsError() const { return measurement && !errorText.isEmpty(); }
    SpeedMode shownFanSpeed() const { return climate::shownFanSpeed(flags); }
    // The fan speed in the status row: only for a unit of several speeds.
    bool fanSpeedShown() const { return on && speedCount > 1; }
    // The fan speed bar and its title.
    bool speedSectionShown() const {
        return hasSensor && speedMode != SpeedMode::NONE && speedCount > 1;
    }

    friend bool operator==(const ClimateView &, const ClimateView &) = default;
};

ClimateView climateView(const Report *report, const std::optional<SensorConfig> &config);

} // namespace climate
