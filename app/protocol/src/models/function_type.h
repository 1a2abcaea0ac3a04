#pragma once

// The kind of a function. Its number is the type number on the bus and in the
// configuration's "fnc" attribute.

#include "protocol/src/models/enum_table.h"

#include <QHashFunctions>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// In a namespace of its own so that the meta-object system (and so QML)
// knows the names; the rest of the code sees it through the using-declaration.
namespace FunctionTypeMeta {
Q_NAMESPACE

enum class FunctionType {
    RELAY,
    DIMMER,
    PROCESS,
    TIMED,
    MOTOR,
    FAN_TOILET,
    LOCAL_MOOD,
    TIMED_MOOD,
    GENERAL_MOOD,
    DIMMABLE_LOCAL_MOOD,
    REGIME,
    FLAG,
    FAN_VENTILATOR,
    SENSOR,
    HVAC_FAN_COIL,
    CONSTANT_LIGHT_CONTROL,
    AUDIO_ZONE,
    MOTOR_GROUP,
    RGB_GROUP,
    TUNABLE_WHITE_GROUP,
    KEY_PRESS,
    SERVICE,
    MESSAGE_ALARM,
    CONDITION,
    BUS_MOTOR,
    STEP,
    RGB,
    CAMERA,
    TUNABLE_WHITE,
    UNKNOWN,
};
Q_ENUM_NS(FunctionType)

inline size_t qHash(FunctionType type, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(type), seed);
}

} // namespace FunctionTypeMeta

using FunctionTypeMeta::FunctionType;

struct FunctionTypeRow {
    FunctionType value;
    int number;
    const char *name;
};

// Declaration order, not number order: CAMERA (1003) precedes TUNABLE_WHITE (220).
inline constexpr std::array<FunctionTypeRow, 30> functionTypeRows{{
    {FunctionType::RELAY, 1, "RELAY"},
    {FunctionType::DIMMER, 2, "DIMMER"},
    {FunctionType::PROCESS, 3, "PROCESS"},
    {FunctionType::TIMED, 5, "TIMED"},
    {FunctionType::MOTOR, 6, "MOTOR"},
    {FunctionType::FAN_TOILET, 7, "FAN_TOILET"},
    {FunctionType::LOCAL_MOOD, 8, "LOCAL_MOOD"},
    {FunctionType::TIMED_MOOD, 9, "TIMED_MOOD"},
    {FunctionType::GENERAL_MOOD, 10, "GENERAL_MOOD"},
    {FunctionType::DIMMABLE_LOCAL_MOOD, 13, "DIMMABLE_LOCAL_MOOD"},
    {FunctionType::REGIME, 14, "REGIME"},
    {FunctionType::FLAG, 15, "FLAG"},
    {FunctionType::FAN_VENTILATOR, 19, "FAN_VENTILATOR"},
    {FunctionType::SENSOR, 20, "SENSOR"},
    {FunctionType::HVAC_FAN_COIL, 22, "HVAC_FAN_COIL"},
    {FunctionType::CONSTANT_LIGHT_CONTROL, 25, "CONSTANT_LIGHT_CONTROL"},
    {FunctionType::AUDIO_ZONE, 31, "AUDIO_ZONE"},
    {FunctionType::MOTOR_GROUP, 40, "MOTOR_GROUP"},
    {FunctionType::RGB_GROUP, 41, "RGB_GROUP"},
    {FunctionType::TUNABLE_WHITE_GROUP, 42, "TUNABLE_WHITE_GROUP"},
    {FunctionType::KEY_PRESS, 52, "KEY_PRESS"},
    {FunctionType::SERVICE, 53, "SERVICE"},
    {FunctionType::MESSAGE_ALARM, 54, "MESSAGE_ALARM"},
    {FunctionType::CONDITION, 60, "CONDITION"},
    {FunctionType::BUS_MOTOR, 103, "BUS_MOTOR"},
    {FunctionType::STEP, 118, "STEP"},
    {FunctionType::RGB, 217, "RGB"},
    {FunctionType::CAMERA, 1003, "CAMERA"},
    {FunctionType::TUNABLE_WHITE, 220, "TUNABLE_WHITE"},
    {FunctionType::UNKNOWN, -1, "UNKNOWN"},
}};
static_assert(enumtable::inDeclarationOrder(functionTypeRows));

// Every value in declaration order.
inline constexpr auto allFunctionTypes = enumtable::valuesOf(functionTypeRows);

constexpr int functionTypeNumber(FunctionType type) {
    return enumtable::rowOf(functionTypeRows, type).number;
}

// The first type in declaration order with that number.
constexpr std::optional<FunctionType> functionTypeFromNumber(int number) {
    return enumtable::firstWhere(
        functionTypeRows, [number](const FunctionTypeRow &row) { return row.number == number; });
}

inline QLatin1String functionTypeName(FunctionType type) {
    return QLatin1String(enumtable::rowOf(functionTypeRows, type).name);
}

// "FunctionType.RELAY"
inline QString printedForm(FunctionType type) {
    return enumtable::printedForm("FunctionType", enumtable::rowOf(functionTypeRows, type).name);
}
