/*
 * Reads and writes the single preferences record at key 0; each partial save reads the current
 * preferences, changes one field and writes the whole record back.
 */
#include "repositories/preferences_repository.h"

#include "persistence/records/preferences_entity.h"
#include "repositories/repository_tasks.h"

PreferencesRepository::PreferencesRepository(std::shared_ptr<Box> box)
    : m_box(std::move(box)) {}

Preferences PreferencesRepository::get() const {
    // A missing key gives a null value, which falls back to the default preferences.
    const TypedValue stored = m_box->get(0);
    if (stored.isNull())
        return Preferences();
    return stored.toRecord<PreferencesEntity>()->toModel();
}

TranslationLocale PreferencesRepository::getLocale() const {
    return get().locale;
}

AppPaletteVariant PreferencesRepository::getPaletteVariant() const {
    return get().palette;
}

QCoro::Task<> PreferencesRepository::save(const Preferences &preferences) {
    return m_box->put(0, PreferencesEntity::fromModel(preferences));
}

QCoro::Task<> PreferencesRepository::saveLocale(TranslationLocale locale) {
    // Read, change, write: the other fields keep their stored values, or the defaults when nothing
    // is stored yet.
    return save(get().copyWith({.locale = locale}));
}

QCoro::Task<> PreferencesRepository::saveRoomSorting(RoomSortingOptions option) {
    return save(get().copyWith({.roomSortingOptions = option}));
}

QCoro::Task<> PreferencesRepository::savePalette(AppPaletteVariant variant) {
    return save(get().copyWith({.palette = variant}));
}

QCoro::Task<> PreferencesRepository::clear() {
    // The task of clear carries a result that is dropped here.
    return repositorytasks::outcomeOf(m_box->clear());
}
