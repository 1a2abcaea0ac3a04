/*
 * Pairs each sensor kind with its number in the zone's type attribute and with its name in one
 * table, and builds the lookups, printed form and hash from that table. A compile-time assertion
 * checks the row order against the enum, so a new kind needs its row at the matching place.
 */
#pragma once

// The kind of a sensor zone; its number is the zone's "type" attribute.

#include "protocol/src/models/enum_table.h"

#include <QHashFunctions>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

enum class SensorType {
    NONE,
    TEMPERATURE,
    HUMIDITY,
    DARK,
    DIM,
    SUN,
    AIR,
    ANALOG,
    PULSE,
    POWER,
    SUN_ANALOG,
    IP_SENSOR,
    WIND,
    TEMPERATURE_FAHRENHEIT,
    MOD_BUS,
    UNDER_FLOOR,
    IR_COOKIE,
};

struct SensorTypeRow {
    SensorType value;
    int number;
    const char *name;
};

// 10 and 100 carry no type.
inline constexpr std::array<SensorTypeRow, 17> sensorTypeRows{{
    {SensorType::NONE, 0, "NONE"},
    {SensorType::TEMPERATURE, 1, "TEMPERATURE"},
    {SensorType::HUMIDITY, 2, "HUMIDITY"},
    {SensorType::DARK, 3, "DARK"},
    {SensorType::DIM, 4, "DIM"},
    {SensorType::SUN, 5, "SUN"},
    {SensorType::AIR, 6, "AIR"},
    {SensorType::ANALOG, 7, "ANALOG"},
    {SensorType::PULSE, 8, "PULSE"},
    {SensorType::POWER, 9, "POWER"},
    {SensorType::SUN_ANALOG, 11, "SUN_ANALOG"},
    {SensorType::IP_SENSOR, 101, "IP_SENSOR"},
    {SensorType::WIND, 102, "WIND"},
    {SensorType::TEMPERATURE_FAHRENHEIT, 103, "TEMPERATURE_FAHRENHEIT"},
    {SensorType::MOD_BUS, 104, "MOD_BUS"},
    {SensorType::UNDER_FLOOR, 105, "UNDER_FLOOR"},
    {SensorType::IR_COOKIE, 106, "IR_COOKIE"},
}};
// Fails the build when the rows drift from the enum's declaration order.
static_assert(enumtable::inDeclarationOrder(sensorTypeRows));

// Every value in declaration order.
inline constexpr auto allSensorTypes = enumtable::valuesOf(sensorTypeRows);

constexpr int sensorTypeNumber(SensorType type) {
    return enumtable::rowOf(sensorTypeRows, type).number;
}

// Compares against every row's number, so a number that no row holds, such as 10 or 100, gives
// none rather than a kind.
constexpr std::optional<SensorType> sensorTypeFromNumber(int number) {
    return enumtable::firstWhere(
        sensorTypeRows, [number](const SensorTypeRow &row) { return row.number == number; });
}

// The bare name, e.g. "AIR", pointing into the static table.
inline QLatin1String sensorTypeName(SensorType type) {
    return QLatin1String(enumtable::rowOf(sensorTypeRows, type).name);
}

// "SensorType.AIR"
inline QString printedForm(SensorType type) {
    return enumtable::printedForm("SensorType", enumtable::rowOf(sensorTypeRows, type).name);
}

// Hashes the enum's position, not its attribute number: IP_SENSOR hashes as 11, not 101.
inline size_t qHash(SensorType type, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(type), seed);
}
