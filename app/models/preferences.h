#pragma once

// The user's settings. A default-constructed value is what the application
// uses until the user changes anything: asc, en_US, System.

#include "models/room_sorting_options.h"
#include "theme/app_palette_variant.h"
#include "translations/src/translation_locale.h"

#include <optional>

// Replacements for Preferences::copyWith; an absent value keeps the old one.
struct PreferencesChanges {
    std::optional<RoomSortingOptions> roomSortingOptions{};
    std::optional<TranslationLocale> locale{};
    std::optional<AppPaletteVariant> palette{};
};

struct Preferences {
    RoomSortingOptions roomSortingOptions = RoomSortingOptions::asc;
    TranslationLocale locale = TranslationLocale::en_US;
    AppPaletteVariant palette = AppPaletteVariant::System;

    using Changes = PreferencesChanges;

    Preferences copyWith(const Changes &changes) const {
        return {changes.roomSortingOptions.value_or(roomSortingOptions),
                changes.locale.value_or(locale), changes.palette.value_or(palette)};
    }

    friend bool operator==(const Preferences &, const Preferences &) = default;
};
