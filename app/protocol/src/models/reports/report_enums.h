#pragma once

// The coded values of report bodies. Each enum keeps one table of
// (value, wire value) pairs in declaration order: enumDecode reads it, and
// the requests that send a preset or a speed mode take their bytes from it.

#include <QList>

#include <array>
#include <cstddef>
#include <utility>

enum class MotorDirection { UP, DOWN };

inline constexpr std::array<std::pair<MotorDirection, int>, 2> motorDirectionWireValues{{
    {MotorDirection::UP, 1},
    {MotorDirection::DOWN, 2},
}};

enum class MotorState { IDLE, RUNNING };

inline constexpr std::array<std::pair<MotorState, int>, 2> motorStateWireValues{{
    {MotorState::IDLE, 0},
    {MotorState::RUNNING, 255},
}};

// The high four bits of a motor's protection byte.
enum class AutoProtection { NOT_CONFIGURED, ON, OFF };

inline constexpr std::array<std::pair<AutoProtection, int>, 3> autoProtectionWireValues{{
    {AutoProtection::NOT_CONFIGURED, 0},
    {AutoProtection::ON, 1},
    {AutoProtection::OFF, 4},
}};

// The low four bits of a motor's protection byte.
enum class WindProtection { NOT_CONFIGURED, ON, OFF };

inline constexpr std::array<std::pair<WindProtection, int>, 3> windProtectionWireValues{{
    {WindProtection::NOT_CONFIGURED, 0},
    {WindProtection::ON, 1},
    {WindProtection::OFF, 2},
}};

enum class Preset { MANUAL, DAY, ECO, NIGHT };

inline constexpr std::array<std::pair<Preset, int>, 4> presetWireValues{{
    {Preset::MANUAL, 0},
    {Preset::DAY, 26},
    {Preset::ECO, 93},
    {Preset::NIGHT, 25},
}};

enum class SensorMode { NONE, AUTO, HEAT, COOL, VENT, STOP, HEATP, DRY };

inline constexpr std::array<std::pair<SensorMode, int>, 8> sensorModeWireValues{{
    {SensorMode::NONE, 0},
    {SensorMode::AUTO, 94},
    {SensorMode::HEAT, 95},
    {SensorMode::COOL, 96},
    {SensorMode::VENT, 105},
    {SensorMode::STOP, 106},
    {SensorMode::HEATP, 107},
    {SensorMode::DRY, 108},
}};

enum class SpeedMode { NONE, LOW, MEDIUM, HIGH, AUTO };

inline constexpr std::array<std::pair<SpeedMode, int>, 5> speedModeWireValues{{
    {SpeedMode::NONE, 0},
    {SpeedMode::LOW, 97},
    {SpeedMode::MEDIUM, 98},
    {SpeedMode::HIGH, 99},
    {SpeedMode::AUTO, 89},
}};

// Fan speeds a climate unit offers; they have no wire values.
enum class FanSpeed { OFF, LOW, MEDIUM, HIGH, MAXIMUM };

namespace reportenums {

template<typename Table>
constexpr bool inDeclarationOrder(const Table &table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].first) != i)
            return false;
    }
    return true;
}

template<typename Enum, std::size_t N>
constexpr int wireValueIn(const std::array<std::pair<Enum, int>, N> &table, Enum value) {
    return table[static_cast<std::size_t>(value)].second;
}

} // namespace reportenums

static_assert(reportenums::inDeclarationOrder(motorDirectionWireValues));
static_assert(reportenums::inDeclarationOrder(motorStateWireValues));
static_assert(reportenums::inDeclarationOrder(autoProtectionWireValues));
static_assert(reportenums::inDeclarationOrder(windProtectionWireValues));
static_assert(reportenums::inDeclarationOrder(presetWireValues));
static_assert(reportenums::inDeclarationOrder(sensorModeWireValues));
static_assert(reportenums::inDeclarationOrder(speedModeWireValues));

constexpr int wireValue(MotorDirection v) {
    return reportenums::wireValueIn(motorDirectionWireValues, v);
}
constexpr int wireValue(MotorState v) {
    return reportenums::wireValueIn(motorStateWireValues, v);
}
constexpr int wireValue(AutoProtection v) {
    return reportenums::wireValueIn(autoProtectionWireValues, v);
}
constexpr int wireValue(WindProtection v) {
    return reportenums::wireValueIn(windProtectionWireValues, v);
}
constexpr int wireValue(Preset v) {
    return reportenums::wireValueIn(presetWireValues, v);
}
constexpr int wireValue(SensorMode v) {
    return reportenums::wireValueIn(sensorModeWireValues, v);
}
constexpr int wireValue(SpeedMode v) {
    return reportenums::wireValueIn(speedModeWireValues, v);
}

// The fan speeds a climate unit with `count` speeds offers, each with the
// number it is offered from: OFF 1, LOW 3, MEDIUM 2, HIGH 4, MAXIMUM 1, in
// that order, keeping those whose number is at most `count`.
QList<std::pair<FanSpeed, int>> getSpeedmodesMapForMode(int count);
