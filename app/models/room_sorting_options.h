#pragma once

// How the rooms view orders rooms. Only `alphabetical` sorts differently;
// `asc` and `desc` both keep the configuration's order. The store keeps the
// value's name.

#include "protocol/src/models/enum_table.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class RoomSortingOptions { asc, desc, alphabetical };

struct RoomSortingOptionsRow {
    RoomSortingOptions value;
    const char *name;
};

inline constexpr std::array<RoomSortingOptionsRow, 3> roomSortingOptionsRows{{
    {RoomSortingOptions::asc, "asc"},
    {RoomSortingOptions::desc, "desc"},
    {RoomSortingOptions::alphabetical, "alphabetical"},
}};
static_assert(enumtable::inDeclarationOrder(roomSortingOptionsRows));

inline constexpr auto allRoomSortingOptions = enumtable::valuesOf(roomSortingOptionsRows);

// "asc", "desc", "alphabetical"
inline QString roomSortingOptionsName(RoomSortingOptions option) {
    return QLatin1String(enumtable::rowOf(roomSortingOptionsRows, option).name);
}

inline std::optional<RoomSortingOptions> roomSortingOptionsFromName(QStringView name) {
    return enumtable::firstWhere(roomSortingOptionsRows, [name](const RoomSortingOptionsRow &row) {
        return name == QLatin1String(row.name);
    });
}
