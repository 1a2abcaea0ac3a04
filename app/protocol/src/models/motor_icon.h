/*
 * Lists the arrows a motor can show, each with its name. A number is the enumerator's position, so
 * conversions cast or index directly instead of searching, and the static_assert keeps the name
 * table in that same order.
 */
#pragma once

// The arrow shown at a motor's end positions; its number is its position in
// the declaration order.

#include "protocol/src/models/enum_table.h"

#include <QHashFunctions>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

enum class MotorIcon {
    NONE,
    UP,
    DOWN,
    LEFT,
    RIGHT,
    OPEN_HORIZONTAL,
    CLOSE_HORIZONTAL,
    OPEN_VERTICAL,
    CLOSE_VERTICAL,
    PLUS,
    MIN,
    ROTATE_CLOCKWISE,
    ROTATE_COUNTER_CLOCKWISE,
};

struct MotorIconRow {
    MotorIcon value;
    const char *name;
};

// Row i must hold enumerator i, because motorIconFromNumber indexes this array by number.
inline constexpr std::array<MotorIconRow, 13> motorIconRows{{
    {MotorIcon::NONE, "NONE"},
    {MotorIcon::UP, "UP"},
    {MotorIcon::DOWN, "DOWN"},
    {MotorIcon::LEFT, "LEFT"},
    {MotorIcon::RIGHT, "RIGHT"},
    {MotorIcon::OPEN_HORIZONTAL, "OPEN_HORIZONTAL"},
    {MotorIcon::CLOSE_HORIZONTAL, "CLOSE_HORIZONTAL"},
    {MotorIcon::OPEN_VERTICAL, "OPEN_VERTICAL"},
    {MotorIcon::CLOSE_VERTICAL, "CLOSE_VERTICAL"},
    {MotorIcon::PLUS, "PLUS"},
    {MotorIcon::MIN, "MIN"},
    {MotorIcon::ROTATE_CLOCKWISE, "ROTATE_CLOCKWISE"},
    {MotorIcon::ROTATE_COUNTER_CLOCKWISE, "ROTATE_COUNTER_CLOCKWISE"},
}};
static_assert(enumtable::inDeclarationOrder(motorIconRows));

// Every value in declaration order.
inline constexpr auto allMotorIcons = enumtable::valuesOf(motorIconRows);

// This is the declaration position, so reordering the enumerators changes what each configuration
// number means.
constexpr int motorIconNumber(MotorIcon icon) {
    return static_cast<int>(icon);
}

// Range check first, then index: -1 or 13 gives nullopt, and 5 gives OPEN_HORIZONTAL.
constexpr std::optional<MotorIcon> motorIconFromNumber(int number) {
    if (number < 0 || number >= int(motorIconRows.size()))
        return std::nullopt;
    return motorIconRows[std::size_t(number)].value;
}

inline QLatin1String motorIconName(MotorIcon icon) {
    return QLatin1String(enumtable::rowOf(motorIconRows, icon).name);
}

// "MotorIcon.UP"
inline QString printedForm(MotorIcon icon) {
    return enumtable::printedForm("MotorIcon", enumtable::rowOf(motorIconRows, icon).name);
}

// Hashes the enumerator's integer value, the same number motorIconNumber gives.
inline size_t qHash(MotorIcon icon, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(icon), seed);
}
