#pragma once

#include "models/preferences.h"
#include "persistence/type_adapter.h"

#include <QString>

#include <memory>

// Three required text fields, 0 roomSortingOptions, 1 locale, 2 palette,
// each holding the enum value's name, e.g. "asc", "en_US", "System".
struct PreferencesEntity : StoreRecord {
    QString roomSortingOptions;
    QString locale;
    QString palette;

    static std::shared_ptr<PreferencesEntity> fromModel(const Preferences &preferences);
    // RecordConversionError for a name that names no value.
    Preferences toModel() const;
};

class PreferencesAdapter final : public RecordAdapter<PreferencesEntity> {
public:
    static constexpr int kTypeId = 8;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const PreferencesEntity &entity) const override;
    std::shared_ptr<PreferencesEntity> readRecord(const RecordFields &fields) const override;
};
