#pragma once

#include "persistence/type_adapter.h"

#include <array>
#include <memory>
#include <typeinfo>

// Maps type bytes to the adapters that read and write them. The date-time
// (18), zoneless date-time (16) and big-integer (17) adapters are built in;
// record adapters are registered under their type id, type byte id + 32.
class TypeRegistry {
public:
    static constexpr int recordTypeByteOffset = 32;
    static constexpr int maxTypeId = 223;

    // StoreError "TypeId <id> not allowed." or "There is already a TypeAdapter
    // for typeId <id>.".
    void registerAdapter(std::shared_ptr<const TypeAdapter> adapter);

    // The adapter of a record type byte (32 to 255), or null.
    const TypeAdapter *adapterForTypeByte(int typeByte) const noexcept {
        const int id = typeByte - recordTypeByteOffset;
        return id >= 0 && id <= maxTypeId ? m_byId[std::size_t(id)].get() : nullptr;
    }

    // The adapter that writes `record`: the first registered whose type is
    // exactly the record's, else the first it is an instance of. StoreError
    // "Cannot write, unknown type: ..." when there is none.
    const TypeAdapter &adapterFor(const StoreRecord &record) const;

private:
    std::array<std::shared_ptr<const TypeAdapter>, maxTypeId + 1> m_byId;
    QList<const TypeAdapter *> m_inOrder;
    // The choice per record class, made once: writing a box of records asks
    // for it once per record. Emptied when an adapter is registered.
    // Keyed by type_info address: a type seen under two addresses is merely looked up twice.
    mutable QList<std::pair<const std::type_info *, const TypeAdapter *>> m_chosen;
};
