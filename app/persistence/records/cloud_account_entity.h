#pragma once

#include "models/cloud_account.h"
#include "persistence/type_adapter.h"

#include <QString>

#include <memory>

// Fields, all required: 0 email (text), 1 active (boolean), 2 deviceId
// (integer), 3 devicePassword, 4 firstName, 5 surname (texts). The device
// password is kept here as the record format has it and never printed.
struct CloudAccountEntity : StoreRecord {
    QString email;
    bool active = false;
    qint64 deviceId = 0;
    QString devicePassword;
    QString firstName;
    QString surname;

    static std::shared_ptr<CloudAccountEntity> fromModel(const CloudAccount &account);
    CloudAccount toModel() const;
};

class CloudAccountAdapter final : public RecordAdapter<CloudAccountEntity> {
public:
    static constexpr int kTypeId = 0;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const CloudAccountEntity &entity) const override;
    std::shared_ptr<CloudAccountEntity> readRecord(const RecordFields &fields) const override;
};
