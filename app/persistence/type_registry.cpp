#include "persistence/type_registry.h"

#include <algorithm>

void TypeRegistry::registerAdapter(std::shared_ptr<const TypeAdapter> adapter) {
    const int id = adapter->typeId();
    if (id < 0 || id > maxTypeId)
        throw StoreError(QStringLiteral("TypeId %1 not allowed.").arg(id));
    auto &slot = m_byId[std::size_t(id)];
    if (slot)
        throw StoreError(QStringLiteral("There is already a TypeAdapter for typeId %1.").arg(id));
    m_inOrder.append(adapter.get());
    slot = std::move(adapter);
    m_chosen.clear();
}

const TypeAdapter &TypeRegistry::adapterFor(const StoreRecord &record) const {
    for (const TypeAdapter *adapter : m_inOrder) {
        if (adapter->isExactType(record))
            return *adapter;
    }
    for (const TypeAdapter *adapter : m_inOrder) {
        if (adapter->isInstance(record))
            return *adapter;
    }
    throw StoreError(QStringLiteral("Cannot write, unknown type: %1. Did you forget to register "
                                    "an adapter?")
                         .arg(record.typeName()));
}
