/*
 * Converts a stored location, with its functions, PIN-code groups and room sections, between model
 * and record, and between record and numbered fields. LocationEntity::fromModel hands its
 * functions to FunctionEntity::fromModels and builds the group and section records directly.
 * toModel goes back through modelsOf, which rejects null entries. Each adapter writes a fixed set
 * of field numbers. Each reader fills defaults for the fields that may be absent.
 */
#include "persistence/records/location_entity.h"

#include "persistence/records/entity_fields.h"
#include "persistence/records/record_conversion_error.h"

using namespace entityfields;

namespace {

// An invalid date-time is stored as 0. toModel reads that back with fromMSecsSinceEpoch as the
// start of the epoch, a valid date-time, so invalidity is not restored.
qint64 locationMsEpoch(const QDateTime &dateTime) {
    return dateTime.isValid() ? dateTime.toMSecsSinceEpoch() : 0;
}

// Converts each record in order. `what` names the list in the error, for example "A stored
// location's group list holds null."
template<class Model, class R>
QList<Model> modelsOf(const QList<std::shared_ptr<R>> &records, const char *what) {
    QList<Model> models;
    models.reserve(records.size());
    for (const auto &record : records) {
        if (!record)
            throw RecordConversionError(
                QStringLiteral("A stored location's %1 list holds null.").arg(QLatin1String(what)));
        models.append(record->toModel());
    }
    return models;
}

} // namespace

std::shared_ptr<GroupEntity> GroupEntity::fromModel(const Group &group) {
    auto e = std::make_shared<GroupEntity>();
    e->id = group.id;
    e->name = group.name;
    e->hash = group.hash;
    return e;
}

Group GroupEntity::toModel() const {
    return {id, name, hash};
}

std::shared_ptr<SectionEntity> SectionEntity::fromModel(const RoomSection &section) {
    auto e = std::make_shared<SectionEntity>();
    e->id = section.id;
    e->name = section.name;
    e->sortOrder = section.sortOrder;
    return e;
}

RoomSection SectionEntity::toModel() const {
    return {id, name, sortOrder};
}

std::shared_ptr<LocationEntity> LocationEntity::fromModel(const Location &location) {
    auto e = std::make_shared<LocationEntity>();
    e->id = location.id;
    e->lastUsedMsEpoch = locationMsEpoch(location.lastUsed);
    e->hidden = location.hidden;
    e->name = location.name;
    // value_or stores an absent config name as the empty text. toModel then sets the model's
    // configName to that empty text, so absence is not restored.
    e->configName = location.configName.value_or(QString());
    // fromModels shares the audio source records of consecutive functions with equal lists instead
    // of converting each list anew.
    e->functions = FunctionEntity::fromModels(location.functions);
    e->favorites.reserve(location.favorites.size());
    // Each int favorite widens to qint64; toModel narrows it back with int().
    for (int favorite : location.favorites)
        e->favorites.append(favorite);
    e->tarnelXmlConfigParsedMsEpoch = locationMsEpoch(location.tarnelXmlConfigParsed);
    if (location.cloudConnectionOptions)
        e->cloudConnectionOptions =
            CloudConnectionOptionsEntity::fromModel(*location.cloudConnectionOptions);
    if (location.localConnectionOptions)
        e->localConnectionOptions =
            LocalConnectionOptionsEntity::fromModel(*location.localConnectionOptions);
    if (location.idInTarnel)
        e->idInTarnel = *location.idInTarnel;
    e->alias = location.alias;
    e->groups.reserve(location.groups.size());
    for (const Group &group : location.groups)
        e->groups.append(GroupEntity::fromModel(group));
    e->passwordProtection = location.passwordProtection;
    e->roomSections.reserve(location.roomSections.size());
    for (const RoomSection &section : location.roomSections)
        e->roomSections.append(SectionEntity::fromModel(section));
    e->dateAdded = location.dateAdded;
    // An absent showError is stored as false.
    e->showError = location.showError.value_or(false);
    return e;
}

Location LocationEntity::toModel() const {
    Location location;
    // The stored 64-bit id is cast to whatever type the model declares for its id.
    location.id = decltype(Location::id)(id);
    location.lastUsed = QDateTime::fromMSecsSinceEpoch(lastUsedMsEpoch);
    location.hidden = hidden;
    location.name = name;
    location.configName = configName;
    // A null function throws here, and a function that fails its own toModel passes that
    // RecordConversionError on.
    location.functions = modelsOf<VexoFunction>(functions, "function");
    location.favorites.reserve(favorites.size());
    for (qint64 favorite : favorites)
        location.favorites.append(int(favorite));
    if (idInTarnel)
        location.idInTarnel = int(*idInTarnel);
    location.tarnelXmlConfigParsed = QDateTime::fromMSecsSinceEpoch(tarnelXmlConfigParsedMsEpoch);
    if (cloudConnectionOptions)
        location.cloudConnectionOptions = cloudConnectionOptions->toModel();
    if (localConnectionOptions)
        location.localConnectionOptions = localConnectionOptions->toModel();
    location.alias = alias;
    location.groups = modelsOf<Group>(groups, "group");
    location.roomSections = modelsOf<RoomSection>(roomSections, "room section");
    location.passwordProtection = int(passwordProtection);
    location.dateAdded = dateAdded;
    location.showError = showError;
    return location;
}

RecordFields LocationAdapter::writeRecord(const LocationEntity &e) const {
    // 17 fields are written, numbered 0 to 17 without 6. An invalid dateAdded is written as a
    // default TypedValue, which readRecord treats as null and replaces with the current time.
    return fieldsFor(17)
        .add(0, e.id)
        .add(1, e.lastUsedMsEpoch)
        .add(2, e.hidden)
        .add(3, e.name)
        .add(12, e.configName)
        .add(4, list(e.functions))
        .add(5, e.favorites)
        .add(7, e.tarnelXmlConfigParsedMsEpoch)
        .add(8, TypedValue(e.cloudConnectionOptions))
        .add(9, TypedValue(e.localConnectionOptions))
        .add(10, orNull(e.idInTarnel))
        .add(11, orNull(e.alias))
        .add(13, list(e.groups))
        .add(14, e.passwordProtection)
        .add(15, list(e.roomSections))
        .add(16, e.dateAdded.isValid() ? TypedValue(e.dateAdded) : TypedValue())
        .add(17, e.showError);
}

std::shared_ptr<LocationEntity> LocationAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<LocationEntity>();
    e->id = integer(f, 0, Name("id"));
    e->lastUsedMsEpoch = integer(f, 1, Name("lastUsedMsEpoch"));
    e->hidden = flag(f, 2, Name("hidden"));
    e->name = text(f, 3, Name("name"));
    e->configName = text(f, 12, Name("configName"));
    e->functions = recordList<FunctionEntity>(f, 4, Name("functions"));
    e->favorites = integerList(f, 5, Name("favorites"));
    e->tarnelXmlConfigParsedMsEpoch = integer(f, 7, Name("tarnelXmlConfigParsedMsEpoch"));
    e->cloudConnectionOptions =
        optionalRecord<CloudConnectionOptionsEntity>(f, 8, Name("cloudConnectionOptions"));
    e->localConnectionOptions =
        optionalRecord<LocalConnectionOptionsEntity>(f, 9, Name("localConnectionOptions"));
    e->idInTarnel = optionalInteger(f, 10, Name("idInTarnel"));
    e->alias = optionalText(f, 11, Name("alias"));
    // Absent groups and room sections read as empty lists, so toModel finds nothing to convert for
    // them.
    e->groups = optionalRecordList<GroupEntity>(f, 13, Name("groups"))
                    .value_or(QList<std::shared_ptr<GroupEntity>>());
    // -1 when absent, the same as the field's default.
    e->passwordProtection = optionalInteger(f, 14, Name("passwordProtection")).value_or(-1);
    e->roomSections = optionalRecordList<SectionEntity>(f, 15, Name("roomSections"))
                          .value_or(QList<std::shared_ptr<SectionEntity>>());
    // The field is read only as a date-time. A null value gives the time of reading, so each read
    // of such a record yields a different dateAdded.
    const TypedValue &dateAdded = f.optional(16, Kind::DateTime, Name("dateAdded"));
    e->dateAdded = dateAdded.isNull() ? QDateTime::currentDateTime() : dateAdded.toDateTime();
    e->showError = optionalFlag(f, 17, Name("showError")).value_or(false);
    return e;
}

// Three required texts, which readRecord reads back by the same numbers.
RecordFields GroupAdapter::writeRecord(const GroupEntity &e) const {
    return fieldsFor(3).add(0, e.id).add(1, e.name).add(2, e.hash);
}

std::shared_ptr<GroupEntity> GroupAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<GroupEntity>();
    e->id = text(f, 0, Name("id"));
    e->name = text(f, 1, Name("name"));
    e->hash = text(f, 2, Name("hash"));
    return e;
}

// sortOrder is stored as text, like the other two fields.
RecordFields SectionAdapter::writeRecord(const SectionEntity &e) const {
    return fieldsFor(3).add(0, e.id).add(1, e.name).add(2, e.sortOrder);
}

std::shared_ptr<SectionEntity> SectionAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<SectionEntity>();
    e->id = text(f, 0, Name("id"));
    e->name = text(f, 1, Name("name"));
    e->sortOrder = text(f, 2, Name("sortOrder"));
    return e;
}
