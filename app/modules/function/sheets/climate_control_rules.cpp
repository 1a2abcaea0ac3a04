/*
 * Pure rules for the climate control sheet. climateView copies a sensor report and the sensor
 * configuration into a ClimateView, whose members derive the slider value and texts. The free
 * functions map the report's flags, mode, fan speed and preset to glyphs, colours and bar items.
 * Only flags carries raw bits; shownFanSpeed and the two field tests read them with masks.
 */
#include "modules/function/sheets/climate_control_rules.h"

#include "models/sensor_mode_icon_color.h"
#include "protocol/src/models/reports/reports.h"

#include <algorithm>
#include <cmath>

namespace climate {

double roundedToHalfDegree(double celsius) {
    // Example: 21.3 * 2 = 42.6 rounds to 43 and halves to 21.5, while 21.2 gives 42.4, then 42,
    // then 21.0.
    return std::round(celsius * 2.0) / 2.0;
}

bool firstSpeedFieldSet(int flags) {
    return (flags & 0x07) != 0;
}

bool secondSpeedFieldSet(int flags) {
    return (flags & 0x70) != 0;
}

SpeedMode shownFanSpeed(int flags) {
    // Example: flags 0x1C has bit 3 set, so the field is 0x1C & 0x07 = 4, which gives HIGH. Flags
    // 0x30 lacks bit 3, so the field is 3, and its highest set bit, 2, gives MEDIUM.
    const int field = (flags & 0x08) ? flags & 0x07 : (flags >> 4) & 0x07;
    if (field & 0x04)
        return SpeedMode::HIGH;
    if (field & 0x02)
        return SpeedMode::MEDIUM;
    if (field & 0x01)
        return SpeedMode::LOW;
    return SpeedMode::NONE;
}

int modeGlyph(SensorMode mode) {
    switch (mode) {
    case SensorMode::NONE:
        return 59462;
    case SensorMode::AUTO:
        return 59489;
    case SensorMode::HEAT:
    // HEAT and HEATP share one glyph.
    case SensorMode::HEATP:
        return 59466;
    case SensorMode::COOL:
        return 59484;
    case SensorMode::VENT:
        return 59431;
    case SensorMode::STOP:
        return 59432;
    case SensorMode::DRY:
        return 59481;
    }
    // Returned only for a value outside the listed enumerators.
    return 0;
}

int fanSpeedGlyph(SpeedMode speed) {
    switch (speed) {
    case SpeedMode::LOW:
        return 59464;
    case SpeedMode::MEDIUM:
        return 59461;
    case SpeedMode::HIGH:
        return 59467;
    // NONE and AUTO have no fan glyph and give 0.
    case SpeedMode::NONE:
    case SpeedMode::AUTO:
        break;
    }
    return 0;
}

int presetGlyph(Preset preset) {
    switch (preset) {
    case Preset::DAY:
        return 59483;
    case Preset::NIGHT:
        return 59458;
    case Preset::ECO:
        return 59479;
    case Preset::MANUAL:
        // MANUAL uses the same glyph as SensorMode::NONE.
        return 59462;
    }
    return 0;
}

int modeGlyphColour(SensorMode mode, int flags) {
    // With both speed fields clear, for example flags 0x08, the glyph is see-through whatever the
    // mode.
    if (!firstSpeedFieldSet(flags) && !secondSpeedFieldSet(flags))
        return translucentColour;
    return SensorModeIconColorExt::iconColorPosition(mode);
}

QList<Preset> presetItems() {
    return {Preset::DAY, Preset::NIGHT, Preset::ECO, Preset::MANUAL};
}

ItemState presetItemState(Preset item, std::optional<Preset> current) {
    // An absent current preset makes no item active. MANUAL is disabled unless it is the current
    // preset.
    if (current == item)
        return ItemState::active;
    return item == Preset::MANUAL ? ItemState::disabled : ItemState::inactive;
}

QList<SpeedMode> speedModeItems(int speedCount) {
    // Fewer than three speeds, including 0 without a configuration, leave out MEDIUM.
    if (speedCount < 3)
        return {SpeedMode::LOW, SpeedMode::HIGH, SpeedMode::AUTO};
    return {SpeedMode::LOW, SpeedMode::MEDIUM, SpeedMode::HIGH, SpeedMode::AUTO};
}

double ClimateView::sliderValue() const {
    // Only the handle is clamped into 5 to 30. A reported 32 puts the handle at 30, while
    // setPointText still shows the reported value.
    return std::clamp(setPoint, minimumSetPoint, maximumSetPoint);
}

QString ClimateView::setPointText() const {
    return reportformat::oneDecimal(roundedToHalfDegree(setPoint)) + QStringLiteral("°C");
}

QString ClimateView::measuredText() const {
    if (!measurement)
        return {};
    // The measurement flag is checked first, so an error text is hidden without it; with it, the
    // error takes the place of the temperature.
    if (!errorText.isEmpty())
        return errorText;
    return reportformat::oneDecimal(measured) + QStringLiteral("°C");
}

ClimateView climateView(const Report *report, const std::optional<SensorConfig> &config) {
    ClimateView view;
    if (config) {
        // A negative speed count from the configuration is treated as 0.
        view.speedCount = config->speedcount < 0 ? 0 : config->speedcount;
        view.measurement = config->measurement;
    }
    // The configuration fields are set before this check, so a view without a sensor report still
    // carries the speed count and the measurement flag.
    if (!report || report->kind() != ReportKind::Sensor)
        return view;
    const auto &sensorReport = static_cast<const SensorReport &>(*report);
    const Sensor &sensor = sensorReport.sensor();
    view.hasSensor = true;
    // Any positive power counts as on.
    view.on = sensorReport.body().power > 0;
    view.setPoint = sensor.targetTemperature();
    view.measured = sensor.measuredTemperature();
    // When parseError finds an error in the raw measured value, its text is shown in place of the
    // temperature; measured still holds the sensor's value.
    if (const std::optional<SensorError> error = parseError(sensorReport.measuredValue()))
        view.errorText = error->text;
    view.preset = sensor.preset;
    view.mode = sensor.mode;
    view.speedMode = sensor.speedMode;
    view.flags = sensorReport.body().flags;
    return view;
}

} // namespace climate
