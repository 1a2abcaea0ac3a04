/*
 * Maps a CloudAccount to and from a six-field record holding the email, the active flag, the
 * device id, the device password and the two name parts, all of them required when read.
 */
#include "persistence/records/cloud_account_entity.h"

#include "persistence/records/entity_fields.h"

using namespace entityfields;

std::shared_ptr<CloudAccountEntity> CloudAccountEntity::fromModel(const CloudAccount &account) {
    auto e = std::make_shared<CloudAccountEntity>();
    e->email = account.email;
    e->active = account.active;
    e->deviceId = account.deviceId;
    e->devicePassword = account.devicePassword;
    e->firstName = account.firstName;
    e->surname = account.surname;
    return e;
}

CloudAccount CloudAccountEntity::toModel() const {
    CloudAccount account;
    account.email = email;
    account.firstName = firstName;
    account.surname = surname;
    account.active = active;
    // deviceId is stored as a qint64 and narrowed to int for the model.
    account.deviceId = int(deviceId);
    account.devicePassword = devicePassword;
    return account;
}

RecordFields CloudAccountAdapter::writeRecord(const CloudAccountEntity &e) const {
    // The field positions must stay in step with readRecord, because records are read back by
    // position.
    return fieldsFor(6)
        .add(0, e.email)
        .add(1, e.active)
        .add(2, e.deviceId)
        .add(3, e.devicePassword)
        .add(4, e.firstName)
        .add(5, e.surname);
}

// Each reader throws StoreError naming the field that is missing or of the wrong kind, so a partly
// filled entity is never returned.
std::shared_ptr<CloudAccountEntity> CloudAccountAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<CloudAccountEntity>();
    e->email = text(f, 0, Name("email"));
    e->active = flag(f, 1, Name("active"));
    e->deviceId = integer(f, 2, Name("deviceId"));
    e->devicePassword = text(f, 3, Name("devicePassword"));
    e->firstName = text(f, 4, Name("firstName"));
    e->surname = text(f, 5, Name("surname"));
    return e;
}
