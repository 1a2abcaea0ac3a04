#pragma once

// The user's settings. A default-constructed value is what the application
// uses until the user changes anything: asc, en_US, System.

#include "models/room_sorting_options.h"
#include "theme/app_palette_variant.h"
#include "translations/src/translation_locale.h"

#include <QObject>
#include <QString>

#include <optional>

// Replacements for Preferences::copyWith; an absent value keeps the old one.
struct PreferencesChanges {
    std::optional<RoomSortingOptions> roomSortingOptions{};
    std::optional<TranslationLocale> locale{};
    std::optional<AppPaletteVariant> palette{};
};

// QML reads the three choices by their stored names ("alphabetical",
// "en_US", "TavorGold").
struct Preferences {
    Q_GADGET
    Q_PROPERTY(QString roomSorting READ roomSortingName)
    Q_PROPERTY(QString locale READ localeName)
    Q_PROPERTY(QString palette READ paletteName)

public:
    RoomSortingOptions roomSortingOptions = RoomSortingOptions::asc;
    TranslationLocale locale = TranslationLocale::en_US;
    AppPaletteVariant palette = AppPaletteVariant::System;

    using Changes = PreferencesChanges;

    Preferences copyWith(const Changes &changes) const {
        return {changes.roomSortingOptions.value_or(roomSortingOptions),
                changes.locale.value_or(locale), changes.palette.value_or(palette)};
    }

    QString roomSortingName() const { return roomSortingOptionsName(roomSortingOptions); }
    QString localeName() const { return translationLocaleName(locale); }
    QString paletteName() const { return appPaletteVariantName(palette); }

    friend bool operator==(const Preferences &, const Preferences &) = default;
};
