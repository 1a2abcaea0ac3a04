/*
 * Keeps adapters by type id and in registration order. adapterFor picks an adapter for a record's
 * dynamic type and caches the choice. registerAdapter clears that cache, because a new adapter may
 * change the pick.
 */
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

static const TypeAdapter *choose(const QList<const TypeAdapter *> &adapters,
                                 const StoreRecord &record) {
    // An exact type anywhere in the list beats an earlier adapter of a base type; only after that
    // does the first adapter the record derives from win.
    for (const TypeAdapter *adapter : adapters) {
        if (adapter->isExactType(record))
            return adapter;
    }
    for (const TypeAdapter *adapter : adapters) {
        if (adapter->isInstance(record))
            return adapter;
    }
    return nullptr;
}

const TypeAdapter &TypeRegistry::adapterFor(const StoreRecord &record) const {
    // The cache is keyed by the type_info's address and searched linearly.
    const std::type_info *type = &typeid(record);
    const TypeAdapter *adapter = nullptr;
    const auto known = std::find_if(m_chosen.cbegin(), m_chosen.cend(),
                                    [type](const auto &entry) { return entry.first == type; });
    if (known != m_chosen.cend()) {
        adapter = known->second;
    } else {
        adapter = choose(m_inOrder, record);
        // A failed search is cached too, as null, so an unregistered type throws again without a
        // rescan.
        m_chosen.append({type, adapter});
    }
    if (adapter)
        return *adapter;
    throw StoreError(QStringLiteral("Cannot write, unknown type: %1. Did you forget to register "
                                    "an adapter?")
                         .arg(record.typeName()));
}
