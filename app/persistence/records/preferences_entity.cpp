/*
 * Converts the preferences model to and from its stored record. The entity keeps each enum as its
 * name text, and the adapter writes and reads those three texts as fields 0, 1 and 2. toModel
 * turns each name back into its value and fails on a name that matches none.
 */
#include "persistence/records/preferences_entity.h"

#include "persistence/records/entity_fields.h"
#include "persistence/records/record_conversion_error.h"

using namespace entityfields;

namespace {

// Unwraps a lookup by name; an empty optional becomes a RecordConversionError that gives the enum
// type and the unmatched text.
template<class T>
T named(const std::optional<T> &value, const char *type, const QString &name) {
    if (!value)
        throw RecordConversionError(
            QStringLiteral("No %1 named \"%2\".").arg(QLatin1String(type), name));
    return *value;
}

} // namespace

std::shared_ptr<PreferencesEntity> PreferencesEntity::fromModel(const Preferences &preferences) {
    auto e = std::make_shared<PreferencesEntity>();
    e->roomSortingOptions = roomSortingOptionsName(preferences.roomSortingOptions);
    e->locale = translationLocaleName(preferences.locale);
    e->palette = appPaletteVariantName(preferences.palette);
    return e;
}

Preferences PreferencesEntity::toModel() const {
    return {named(roomSortingOptionsFromName(roomSortingOptions), "RoomSortingOptions",
                  roomSortingOptions),
            named(translationLocaleFromName(locale), "TranslationLocale", locale),
            named(appPaletteVariantFromName(palette), "AppPaletteVariant", palette)};
}

RecordFields PreferencesAdapter::writeRecord(const PreferencesEntity &e) const {
    return fieldsFor(3).add(0, e.roomSortingOptions).add(1, e.locale).add(2, e.palette);
}

std::shared_ptr<PreferencesEntity> PreferencesAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<PreferencesEntity>();
    // The field numbers here must match the order writeRecord adds them in.
    e->roomSortingOptions = text(f, 0, Name("roomSortingOptions"));
    e->locale = text(f, 1, Name("locale"));
    e->palette = text(f, 2, Name("palette"));
    return e;
}
