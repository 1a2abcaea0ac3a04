/*
 * Builds a locations-list row from a Location, which counts as local when it has no cloud
 * connection options.
 */
#include "location_list_entry.h"

LocationListEntry LocationListEntry::from(const Location &location) {
    return {location.id, location.getName(), !location.cloudConnectionOptions.has_value()};
}
