/*
 * Maps each level indication to its configuration number and name through one table, so number,
 * name and printed-form lookups all read the same rows. The static_assert keeps row i at
 * enumerator i, which lets rowOf index the table directly.
 */
#pragma once

// How a motor's position is shown. The configuration's "levelIndication"
// attribute holds its number; the store keeps its printed form.

#include "protocol/src/models/enum_table.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

enum class LevelIndication {
    ALL,
    ONLY_0_AND_100,
    NONE,
};

struct LevelIndicationRow {
    LevelIndication value;
    int number;
    const char *name;
};

// Numbers are not in declaration order: NONE is last yet has 0, so ALL and ONLY_0_AND_100 take 1
// and 2.
inline constexpr std::array<LevelIndicationRow, 3> levelIndicationRows{{
    {LevelIndication::ALL, 1, "ALL"},
    {LevelIndication::ONLY_0_AND_100, 2, "ONLY_0_AND_100"},
    {LevelIndication::NONE, 0, "NONE"},
}};
static_assert(enumtable::inDeclarationOrder(levelIndicationRows));

// Every value in declaration order.
inline constexpr auto allLevelIndications = enumtable::valuesOf(levelIndicationRows);

constexpr int levelIndicationNumber(LevelIndication indication) {
    return enumtable::rowOf(levelIndicationRows, indication).number;
}

// Searches the rows, so any number other than 0, 1 or 2 gives nullopt; for example 2 gives
// ONLY_0_AND_100.
constexpr std::optional<LevelIndication> levelIndicationFromNumber(int number) {
    return enumtable::firstWhere(levelIndicationRows, [number](const LevelIndicationRow &row) {
        return row.number == number;
    });
}

inline QLatin1String levelIndicationName(LevelIndication indication) {
    return QLatin1String(enumtable::rowOf(levelIndicationRows, indication).name);
}

// "LevelIndication.ONLY_0_AND_100"
inline QString printedForm(LevelIndication indication) {
    return enumtable::printedForm("LevelIndication",
                                  enumtable::rowOf(levelIndicationRows, indication).name);
}

// The value whose printed form is exactly `text`.
inline std::optional<LevelIndication> levelIndicationFromString(QStringView text) {
    // Needs the exact type prefix and dot: "LevelIndication.NONE" gives NONE, while "NONE" alone
    // or "LevelIndication." gives nullopt.
    return enumtable::fromPrintedForm(levelIndicationRows, "LevelIndication", text);
}

inline size_t qHash(LevelIndication indication, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(indication), seed);
}
