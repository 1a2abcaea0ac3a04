/*
 * Builds and converts the small single-purpose records. Each create factory fills an entity and
 * each toModel hands back the model. Each adapter writes the fields in numbered order and reads
 * them back through create, so the field numbers in writeRecord and readRecord must agree.
 */
#include "persistence/records/simple_entities.h"

#include "persistence/records/entity_fields.h"

using namespace entityfields;

std::shared_ptr<SavedPincodeEntiy> SavedPincodeEntiy::create(QString hash, QString locationId) {
    auto e = std::make_shared<SavedPincodeEntiy>();
    e->hash = std::move(hash);
    e->locationId = std::move(locationId);
    return e;
}

SavedPincode SavedPincodeEntiy::toModel() const {
    return {hash, locationId};
}

std::shared_ptr<StatusMessageEntity> StatusMessageEntity::create(QString id) {
    auto e = std::make_shared<StatusMessageEntity>();
    e->id = std::move(id);
    return e;
}

std::shared_ptr<CardIconEntity> CardIconEntity::create(qint64 functionId, QString iconSelection) {
    auto e = std::make_shared<CardIconEntity>();
    e->functionId = functionId;
    e->iconSelection = std::move(iconSelection);
    return e;
}

CardIcon CardIconEntity::toModel() const {
    // The cast narrows the stored 64-bit id to the model's int.
    return {int(functionId), iconSelection};
}

RecordFields SavedPincodeAdapter::writeRecord(const SavedPincodeEntiy &e) const {
    return fieldsFor(2).add(0, e.hash).add(1, e.locationId);
}

std::shared_ptr<SavedPincodeEntiy> SavedPincodeAdapter::readRecord(const RecordFields &f) const {
    // Both fields are read before create is called, so a bad field fails before any entity is
    // built.
    return SavedPincodeEntiy::create(text(f, 0, Name("hash")), text(f, 1, Name("locationId")));
}

RecordFields StatusMessageAdapter::writeRecord(const StatusMessageEntity &e) const {
    return fieldsFor(1).add(0, e.id);
}

std::shared_ptr<StatusMessageEntity> StatusMessageAdapter::readRecord(const RecordFields &f) const {
    return StatusMessageEntity::create(text(f, 0, Name("id")));
}

RecordFields CardIconAdapter::writeRecord(const CardIconEntity &e) const {
    return fieldsFor(2).add(0, e.functionId).add(1, e.iconSelection);
}

std::shared_ptr<CardIconEntity> CardIconAdapter::readRecord(const RecordFields &f) const {
    // The integer is kept as qint64 until toModel narrows it.
    return CardIconEntity::create(integer(f, 0, Name("functionId")),
                                  text(f, 1, Name("iconSelection")));
}

RecordFields BuildNoAdapter::writeRecord(const BuildNoEntity &e) const {
    return fieldsFor(1).add(0, e.buildNo);
}

std::shared_ptr<BuildNoEntity> BuildNoAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<BuildNoEntity>();
    e->buildNo = integer(f, 0, Name("buildNo"));
    return e;
}
