#pragma once

// The small records the repositories build from their fields.

#include "models/card_icon.h"
#include "models/saved_pincode.h"
#include "persistence/type_adapter.h"

#include <QString>

#include <memory>

// A remembered installation code. Fields: 0 hash, 1 locationId (the
// location's id in decimal); texts, required.
struct SavedPincodeEntiy : StoreRecord {
    QString hash;
    QString locationId;

    static std::shared_ptr<SavedPincodeEntiy> create(QString hash, QString locationId);
    SavedPincode toModel() const;
};

// The id of a status message that has been shown. Field 0 id, text, required.
// Bound to the box and key it was first stored under.
struct StatusMessageEntity : StoreRecord {
    QString id;

    static std::shared_ptr<StatusMessageEntity> create(QString id);
    bool bindsToEntry() const override { return true; }
};

// A chosen card icon. Fields: 0 functionId (integer), 1 iconSelection (text);
// required.
struct CardIconEntity : StoreRecord {
    qint64 functionId = 0;
    QString iconSelection;

    static std::shared_ptr<CardIconEntity> create(qint64 functionId, QString iconSelection);
    CardIcon toModel() const;
};

// A build number as a record. Registered, but the build-number box holds a
// bare integer. Field 0 buildNo, integer, required.
struct BuildNoEntity : StoreRecord {
    qint64 buildNo = 0;
};

class SavedPincodeAdapter final : public RecordAdapter<SavedPincodeEntiy> {
public:
    static constexpr int kTypeId = 17;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const SavedPincodeEntiy &entity) const override;
    std::shared_ptr<SavedPincodeEntiy> readRecord(const RecordFields &fields) const override;
};

class StatusMessageAdapter final : public RecordAdapter<StatusMessageEntity> {
public:
    static constexpr int kTypeId = 18;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const StatusMessageEntity &entity) const override;
    std::shared_ptr<StatusMessageEntity> readRecord(const RecordFields &fields) const override;
};

class CardIconAdapter final : public RecordAdapter<CardIconEntity> {
public:
    static constexpr int kTypeId = 19;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const CardIconEntity &entity) const override;
    std::shared_ptr<CardIconEntity> readRecord(const RecordFields &fields) const override;
};

class BuildNoAdapter final : public RecordAdapter<BuildNoEntity> {
public:
    static constexpr int kTypeId = 10;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const BuildNoEntity &entity) const override;
    std::shared_ptr<BuildNoEntity> readRecord(const RecordFields &fields) const override;
};
