#pragma once

// The colour themes the user can pick. `System` follows the system's light or
// dark mode; the others are fixed palettes. The store keeps the value's name.

#include "protocol/src/models/enum_table.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class AppPaletteVariant {
    System,
    BrelvoLight,
    BrelvoDark,
    TavorBlackDark,
    VimoDark,
    TavorWhite,
    TavorGold,
    TavorGrey,
    FenwaClassic,
};

struct AppPaletteVariantRow {
    AppPaletteVariant value;
    const char *name;
};

inline constexpr std::array<AppPaletteVariantRow, 9> appPaletteVariantRows{{
    {AppPaletteVariant::System, "System"},
    {AppPaletteVariant::BrelvoLight, "BrelvoLight"},
    {AppPaletteVariant::BrelvoDark, "BrelvoDark"},
    {AppPaletteVariant::TavorBlackDark, "TavorBlackDark"},
    {AppPaletteVariant::VimoDark, "VimoDark"},
    {AppPaletteVariant::TavorWhite, "TavorWhite"},
    {AppPaletteVariant::TavorGold, "TavorGold"},
    {AppPaletteVariant::TavorGrey, "TavorGrey"},
    {AppPaletteVariant::FenwaClassic, "FenwaClassic"},
}};
static_assert(enumtable::inDeclarationOrder(appPaletteVariantRows));

// Every value in index order.
inline constexpr auto allAppPaletteVariants = enumtable::valuesOf(appPaletteVariantRows);

// "System", "BrelvoLight", ...
inline QString appPaletteVariantName(AppPaletteVariant variant) {
    return QLatin1String(enumtable::rowOf(appPaletteVariantRows, variant).name);
}

inline std::optional<AppPaletteVariant> appPaletteVariantFromName(QStringView name) {
    return enumtable::firstWhere(appPaletteVariantRows, [name](const AppPaletteVariantRow &row) {
        return name == QLatin1String(row.name);
    });
}
