/*
 * Declares the stored form of a bus address and the adapter that maps it to and from record fields
 * under type id 5.
 */
#pragma once

#include "persistence/type_adapter.h"
#include "protocol/src/models/vexo_address.h"

#include <memory>

// A function's bus address. Fields: 0 centralUnit, 1 vexoFunctionType, 2 load
// (integers, required).
struct AddressEntity : StoreRecord {
    // The fields are 64-bit to match the record's integer kind, and toModel narrows them to int.
    qint64 centralUnit = 0;
    qint64 vexoFunctionType = 0;
    qint64 load = 0;

    static std::shared_ptr<AddressEntity> fromModel(const VexoAddress &address);
    VexoAddress toModel() const;
};

class AddressAdapter final : public RecordAdapter<AddressEntity> {
public:
    static constexpr int kTypeId = 5;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const AddressEntity &entity) const override;
    std::shared_ptr<AddressEntity> readRecord(const RecordFields &fields) const override;
};
