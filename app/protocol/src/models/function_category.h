#pragma once

// The user-facing category of a function. The icon number is what the
// configuration's "icon" attribute holds, the category number what its
// "category" attribute holds; the store keeps both.

#include "protocol/src/models/enum_table.h"

#include <QHashFunctions>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// In a namespace of its own so that the meta-object system (and so QML)
// knows the names; the rest of the code sees it through the using-declaration.
namespace FunctionCategoryMeta {
Q_NAMESPACE

enum class FunctionCategory {
    ALL,
    LIGHTS,
    DEVICES,
    MOODS,
    MOTORS,
    SENSORS,
    AUDIO,
    CAMERA,
    CONTROL,
    CLOCK,
    THERMOSTAT,
    ENERGY,
    UNKNOWN,
};
Q_ENUM_NS(FunctionCategory)

inline size_t qHash(FunctionCategory category, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(category), seed);
}

} // namespace FunctionCategoryMeta

using FunctionCategoryMeta::FunctionCategory;

// Where a category goes among the others on screen and in the subscription
// order: 1 (lights) to 13 (unknown), each category its own place.
constexpr int categoryOrder(FunctionCategory category) noexcept {
    switch (category) {
    case FunctionCategory::LIGHTS:
        return 1;
    case FunctionCategory::DEVICES:
        return 2;
    case FunctionCategory::MOODS:
        return 3;
    case FunctionCategory::MOTORS:
        return 4;
    case FunctionCategory::THERMOSTAT:
        return 5;
    case FunctionCategory::AUDIO:
        return 6;
    case FunctionCategory::SENSORS:
        return 7;
    case FunctionCategory::CAMERA:
        return 8;
    case FunctionCategory::CLOCK:
        return 9;
    case FunctionCategory::ENERGY:
        return 10;
    case FunctionCategory::CONTROL:
        return 11;
    case FunctionCategory::ALL:
        return 12;
    case FunctionCategory::UNKNOWN:
        break;
    }
    return 13;
}

struct FunctionCategoryRow {
    FunctionCategory value;
    int iconNumber;
    int categoryNumber;
    const char *name;
};

inline constexpr std::array<FunctionCategoryRow, 13> functionCategoryRows{{
    {FunctionCategory::ALL, 0, 0, "ALL"},
    {FunctionCategory::LIGHTS, 1, 2, "LIGHTS"},
    {FunctionCategory::DEVICES, 2, 1, "DEVICES"},
    {FunctionCategory::MOODS, 3, 7, "MOODS"},
    {FunctionCategory::MOTORS, 4, 6, "MOTORS"},
    {FunctionCategory::SENSORS, 5, 3, "SENSORS"},
    {FunctionCategory::AUDIO, 6, 9, "AUDIO"},
    {FunctionCategory::CAMERA, 7, 12, "CAMERA"},
    {FunctionCategory::CONTROL, 8, 8, "CONTROL"},
    {FunctionCategory::CLOCK, 9, 13, "CLOCK"},
    {FunctionCategory::THERMOSTAT, 10, 15, "THERMOSTAT"},
    {FunctionCategory::ENERGY, 11, 16, "ENERGY"},
    {FunctionCategory::UNKNOWN, -1, -1, "UNKNOWN"},
}};
static_assert(enumtable::inDeclarationOrder(functionCategoryRows));

// Every value in declaration order.
inline constexpr auto allFunctionCategories = enumtable::valuesOf(functionCategoryRows);

constexpr int functionCategoryIconNumber(FunctionCategory category) {
    return enumtable::rowOf(functionCategoryRows, category).iconNumber;
}

constexpr int functionCategoryNumber(FunctionCategory category) {
    return enumtable::rowOf(functionCategoryRows, category).categoryNumber;
}

// The first category in declaration order with that icon number.
constexpr std::optional<FunctionCategory> functionCategoryFromIconNumber(int iconNumber) {
    return enumtable::firstWhere(
        functionCategoryRows,
        [iconNumber](const FunctionCategoryRow &row) { return row.iconNumber == iconNumber; });
}

// The first category in declaration order with that category number.
constexpr std::optional<FunctionCategory> functionCategoryFromCategoryNumber(int categoryNumber) {
    return enumtable::firstWhere(functionCategoryRows,
                                 [categoryNumber](const FunctionCategoryRow &row) {
                                     return row.categoryNumber == categoryNumber;
                                 });
}

inline QLatin1String functionCategoryName(FunctionCategory category) {
    return QLatin1String(enumtable::rowOf(functionCategoryRows, category).name);
}

// "FunctionCategory.LIGHTS"
inline QString printedForm(FunctionCategory category) {
    return enumtable::printedForm("FunctionCategory",
                                  enumtable::rowOf(functionCategoryRows, category).name);
}
