/*
 * Converts a bus address between the VexoAddress model and a record of three required integer
 * fields at positions 0 to 2.
 */
#include "persistence/records/address_entity.h"

#include "persistence/records/entity_fields.h"

using namespace entityfields;

std::shared_ptr<AddressEntity> AddressEntity::fromModel(const VexoAddress &address) {
    auto entity = std::make_shared<AddressEntity>();
    entity->centralUnit = address.centralUnit;
    entity->vexoFunctionType = address.vexoFunctionType;
    entity->load = address.load;
    return entity;
}

VexoAddress AddressEntity::toModel() const {
    // The stored 64-bit integers are narrowed to int for the model.
    return {int(centralUnit), int(vexoFunctionType), int(load)};
}

RecordFields AddressAdapter::writeRecord(const AddressEntity &e) const {
    // These positions must match the ones readRecord uses, or stored records would be read into
    // the wrong fields.
    return fieldsFor(3).add(0, e.centralUnit).add(1, e.vexoFunctionType).add(2, e.load);
}

std::shared_ptr<AddressEntity> AddressAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<AddressEntity>();
    // integer throws StoreError naming the field when it is missing or is not an integer.
    e->centralUnit = integer(f, 0, Name("centralUnit"));
    e->vexoFunctionType = integer(f, 1, Name("vexoFunctionType"));
    e->load = integer(f, 2, Name("load"));
    return e;
}
