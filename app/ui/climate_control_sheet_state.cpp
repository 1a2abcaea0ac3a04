/*
 * Builds the climate sheet's view from the card's report and its function's sensor config, and
 * turns the sheet's taps into requests. follow() recomputes m_view, refills the preset and speed
 * bars from it and then emits changed. Most property getters read from m_view. Each tap handler
 * sends one request object through send(), naming function().
 */
#include "climate_control_sheet_state.h"

#include "models/sensor_mode_icon_color.h"
#include "protocol/src/connection/outgoing/climatecontrol/climate_control_requests.h"

namespace {

// The bar items carry plain ints, so the view's item state is cast to its enum's underlying value.
int itemStateOf(climate::ItemState state) {
    return static_cast<int>(state);
}

} // namespace

ClimateControlSheetState::ClimateControlSheetState(QObject *parent)
    : SheetStateBase(parent) {
    // Calling follow() here fills m_view and both bars, so the getters and the bars have content
    // from the start.
    follow();
}

void ClimateControlSheetState::follow() {
    m_view = climate::climateView(report(), function().sensorConfig);

    QList<SheetBarItem> presets;
    for (const Preset preset : climate::presetItems()) {
        SheetBarItem item;
        item.value = valueOf(preset);
        item.glyph = climate::presetGlyph(preset);
        // Whether a preset item is active comes from comparing it with the view's current preset.
        item.itemState = itemStateOf(climate::presetItemState(preset, m_view.preset));
        presets.append(item);
    }
    m_presetBar.setItems(presets);

    QList<SheetBarItem> speeds;
    // The list depends on the view's speed count, so the bar's length follows the device.
    for (const SpeedMode mode : climate::speedModeItems(m_view.speedCount)) {
        SheetBarItem item;
        item.value = valueOf(mode);
        item.glyph = climate::fanSpeedGlyph(mode);
        // AUTO carries a text label as well as its glyph; the other speeds have a glyph only.
        if (mode == SpeedMode::AUTO)
            item.text = QStringLiteral("AUTO");
        // Only the speed mode equal to the view's current one is active; every other item is
        // inactive.
        item.itemState = itemStateOf(mode == m_view.speedMode ? climate::ItemState::active
                                                              : climate::ItemState::inactive);
        speeds.append(item);
    }
    m_speedBar.setItems(speeds);

    // Emitted once, after both bars are set, so every property notified by changed refreshes
    // together.
    Q_EMIT changed();
}

QString ClimateControlSheetState::fanSpeedText() const {
    // Only AUTO is shown as text; any other speed gives an empty text and shows through
    // fanSpeedGlyph.
    return m_view.shownFanSpeed() == SpeedMode::AUTO ? QStringLiteral("Auto") : QString();
}

int ClimateControlSheetState::fanSpeedGlyph() const {
    return climate::fanSpeedGlyph(m_view.shownFanSpeed());
}

int ClimateControlSheetState::fanSpeedColour() const {
    // Without a mode, the fan speed is drawn in the on-surface colour.
    return m_view.mode ? SensorModeIconColorExt::iconColorPosition(*m_view.mode)
                       : climate::onSurfaceColour;
}

int ClimateControlSheetState::modeGlyph() const {
    return m_view.mode ? climate::modeGlyph(*m_view.mode) : 0;
}

int ClimateControlSheetState::modeBarColour() const {
    return m_view.mode ? SensorModeIconColorExt::iconColorPosition(*m_view.mode) : 0;
}

int ClimateControlSheetState::modeColour() const {
    // The mode's colour also depends on the view's flags; without a mode the translucent colour is
    // used.
    return m_view.mode ? climate::modeGlyphColour(*m_view.mode, m_view.flags)
                       : climate::translucentColour;
}

void ClimateControlSheetState::setPointReleased(double value) {
    // For example, 21.3 is sent as 21.5 and 21.2 as 21.0.
    send(std::make_shared<const SetTemperatureRequest>(function(),
                                                       climate::roundedToHalfDegree(value)));
}

void ClimateControlSheetState::decrease() {
    send(std::make_shared<const DecreaseTemperature>(function()));
}

void ClimateControlSheetState::increase() {
    send(std::make_shared<const IncreaseTemperature>(function()));
}

void ClimateControlSheetState::togglePower() {
    send(std::make_shared<const TogglePowerClimateControl>(function()));
}

void ClimateControlSheetState::presetTapped(int value) {
    // A value that matches no preset sends nothing.
    for (const Preset preset : climate::presetItems()) {
        if (valueOf(preset) == value && preset != Preset::MANUAL)
            send(std::make_shared<const SetPreset>(function(), preset));
    }
}

void ClimateControlSheetState::speedTapped(int value) {
    // Uses the same speed count as follow(), so only values shown on the bar send a request.
    for (const SpeedMode mode : climate::speedModeItems(m_view.speedCount)) {
        if (valueOf(mode) == value)
            send(std::make_shared<const SetSpeedMode>(function(), mode));
    }
}

void ClimateControlSheetState::previousMode() {
    send(std::make_shared<const SetPreviousSensorMode>(function()));
}

void ClimateControlSheetState::nextMode() {
    send(std::make_shared<const SetNextSensorMode>(function()));
}
