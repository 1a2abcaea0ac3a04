#pragma once

// How a stored location is reached. Both are converted inside the location's
// conversion.

#include "models/cloud_connection_options.h"
#include "models/local_connection_options.h"
#include "persistence/type_adapter.h"

#include <QString>

#include <memory>
#include <optional>

// Fields: 0 username, 1 password, 2 email (texts), 3 installationId,
// 4 xmlCreationDateMsEpoch (integers), 5 xmlCentrales (text), all required;
// 6 installationChannelId (may be null). The password is the device password
// the broker login needs; it is kept here as the record format has it.
struct CloudConnectionOptionsEntity : StoreRecord {
    QString username;
    QString password;
    QString email;
    qint64 installationId = 0;
    qint64 xmlCreationDateMsEpoch = 0;
    QString xmlCentrales;
    std::optional<qint64> installationChannelId;

    static std::shared_ptr<CloudConnectionOptionsEntity>
    fromModel(const CloudConnectionOptions &options);
    CloudConnectionOptions toModel() const;
};

// Fields: 0 ipAddress (text), 1 xmlCreationDateMsEpoch (integer),
// 2 xmlCentrales (text); required.
struct LocalConnectionOptionsEntity : StoreRecord {
    QString ipAddress;
    qint64 xmlCreationDateMsEpoch = 0;
    QString xmlCentrales;

    static std::shared_ptr<LocalConnectionOptionsEntity>
    fromModel(const LocalConnectionOptions &options);
    LocalConnectionOptions toModel() const;
};

class CloudConnectionOptionsAdapter final : public RecordAdapter<CloudConnectionOptionsEntity> {
public:
    static constexpr int kTypeId = 6;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const CloudConnectionOptionsEntity &entity) const override;
    std::shared_ptr<CloudConnectionOptionsEntity>
    readRecord(const RecordFields &fields) const override;
};

class LocalConnectionOptionsAdapter final : public RecordAdapter<LocalConnectionOptionsEntity> {
public:
    static constexpr int kTypeId = 7;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const LocalConnectionOptionsEntity &entity) const override;
    std::shared_ptr<LocalConnectionOptionsEntity>
    readRecord(const RecordFields &fields) const override;
};
