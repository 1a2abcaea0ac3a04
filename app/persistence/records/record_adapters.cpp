/*
 * Registers every record adapter with the store in one fixed order. That order becomes the
 * registry's search order when a record fits more than one adapter.
 */
#include "persistence/records/record_adapters.h"

#include "persistence/records/address_entity.h"
#include "persistence/records/cloud_account_entity.h"
#include "persistence/records/connection_options_entities.h"
#include "persistence/records/function_config_entities.h"
#include "persistence/records/function_entity.h"
#include "persistence/records/location_entity.h"
#include "persistence/records/preferences_entity.h"
#include "persistence/records/simple_entities.h"
#include "persistence/store.h"

// Each call goes through TypeRegistry::registerAdapter, which rejects a type id that is already
// taken. So this runs once per store: a second call throws at the first adapter.
void registerRecordAdapters(Store &store) {
    store.registerAdapter(std::make_shared<AddressAdapter>());
    store.registerAdapter(std::make_shared<CloudAccountAdapter>());
    store.registerAdapter(std::make_shared<CloudConnectionOptionsAdapter>());
    store.registerAdapter(std::make_shared<FunctionAdapter>());
    store.registerAdapter(std::make_shared<LocalConnectionOptionsAdapter>());
    store.registerAdapter(std::make_shared<LocationAdapter>());
    store.registerAdapter(std::make_shared<MotorConfigAdapter>());
    store.registerAdapter(std::make_shared<SensorConfigAdapter>());
    store.registerAdapter(std::make_shared<AudioSourceConfigAdapter>());
    store.registerAdapter(std::make_shared<AudioZoneConfigAdapter>());
    store.registerAdapter(std::make_shared<CameraConfigAdapter>());
    store.registerAdapter(std::make_shared<BuildNoAdapter>());
    store.registerAdapter(std::make_shared<PreferencesAdapter>());
    store.registerAdapter(std::make_shared<VentilatorConfigAdapter>());
    store.registerAdapter(std::make_shared<GroupAdapter>());
    store.registerAdapter(std::make_shared<SectionAdapter>());
    store.registerAdapter(std::make_shared<SavedPincodeAdapter>());
    store.registerAdapter(std::make_shared<StatusMessageAdapter>());
    // The registry tries exact types before base types, so this order only decides records whose
    // own type has no adapter of its own.
    store.registerAdapter(std::make_shared<CardIconAdapter>());
}
