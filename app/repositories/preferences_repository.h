#pragma once

// The user's settings: one record at key 0. Without one, the defaults
// (asc, en_US, System) apply.

#include "models/preferences.h"
#include "persistence/box.h"

#include <qcoro/qcorotask.h>

#include <memory>

class PreferencesRepository {
public:
    explicit PreferencesRepository(std::shared_ptr<Box> box);

    // The stored preferences, or the defaults when none are stored. A stored
    // name that names no value throws RecordConversionError.
    Preferences get() const;
    TranslationLocale getLocale() const;
    AppPaletteVariant getPaletteVariant() const;

    // Each save is in the box when the call returns; the task reports the write.
    QCoro::Task<> save(const Preferences &preferences);
    QCoro::Task<> saveLocale(TranslationLocale locale);
    QCoro::Task<> saveRoomSorting(RoomSortingOptions option);
    QCoro::Task<> savePalette(AppPaletteVariant variant);
    QCoro::Task<> clear();

    const std::shared_ptr<Box> &box() const noexcept { return m_box; }

private:
    std::shared_ptr<Box> m_box;
};
