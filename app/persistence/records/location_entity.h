#pragma once

#include "models/location.h"
#include "persistence/records/connection_options_entities.h"
#include "persistence/records/function_entity.h"
#include "persistence/type_adapter.h"
#include "protocol/src/models/group.h"
#include "protocol/src/models/room_section.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// A PIN-code group. Fields: 0 id, 1 name, 2 hash; texts, required.
struct GroupEntity : StoreRecord {
    QString id;
    QString name;
    QString hash;

    static std::shared_ptr<GroupEntity> fromModel(const Group &group);
    Group toModel() const;
};

// A room section. Fields: 0 id, 1 name, 2 sortOrder; texts, required.
struct SectionEntity : StoreRecord {
    QString id;
    QString name;
    QString sortOrder;

    static std::shared_ptr<SectionEntity> fromModel(const RoomSection &section);
    RoomSection toModel() const;
};

// One stored location. Fields, in the order written: 0 id, 1 lastUsedMsEpoch,
// 2 hidden, 3 name, 12 configName, 4 functions, 5 favorites (integer list),
// 7 tarnelXmlConfigParsedMsEpoch, all required; 8 cloudConnectionOptions,
// 9 localConnectionOptions, 10 idInTarnel, 11 alias, which may be null;
// 13 groups and 15 roomSections (absent: empty), 14 passwordProtection
// (absent: -1), 16 dateAdded (a date-time; absent: the time of reading),
// 17 showError (absent: false). Number 6 is not used.
struct LocationEntity : StoreRecord {
    qint64 id = 0;
    qint64 lastUsedMsEpoch = 0;
    bool hidden = false;
    QString name;
    QString configName;
    QList<std::shared_ptr<FunctionEntity>> functions;
    QList<qint64> favorites;
    qint64 tarnelXmlConfigParsedMsEpoch = 0;
    std::shared_ptr<CloudConnectionOptionsEntity> cloudConnectionOptions;
    std::shared_ptr<LocalConnectionOptionsEntity> localConnectionOptions;
    std::optional<qint64> idInTarnel;
    std::optional<QString> alias;
    QList<std::shared_ptr<GroupEntity>> groups;
    qint64 passwordProtection = -1;
    QList<std::shared_ptr<SectionEntity>> roomSections;
    QDateTime dateAdded;
    bool showError = false;

    // The model's tarnelversion is not kept; an absent configName is stored
    // as the empty text.
    static std::shared_ptr<LocationEntity> fromModel(const Location &location);
    // RecordConversionError for a missing function, group or section, or a
    // function that cannot be converted.
    Location toModel() const;
};

class LocationAdapter final : public RecordAdapter<LocationEntity> {
public:
    static constexpr int kTypeId = 2;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const LocationEntity &entity) const override;
    std::shared_ptr<LocationEntity> readRecord(const RecordFields &fields) const override;
};

class GroupAdapter final : public RecordAdapter<GroupEntity> {
public:
    static constexpr int kTypeId = 15;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const GroupEntity &entity) const override;
    std::shared_ptr<GroupEntity> readRecord(const RecordFields &fields) const override;
};

class SectionAdapter final : public RecordAdapter<SectionEntity> {
public:
    static constexpr int kTypeId = 16;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const SectionEntity &entity) const override;
    std::shared_ptr<SectionEntity> readRecord(const RecordFields &fields) const override;
};
