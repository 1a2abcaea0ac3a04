/*
 * Turns stored locations into location-picker entries, oldest first, with the active one marked.
 */
#include "models/location_mappers.h"

#include <algorithm>

LocationPickerLocation mapAppLocation(const Location &location, bool isActive) {
    // Only the name, id and alias are carried over, so the entry can pick its display name as
    // Location::getName() does.
    return {location.name, isActive, location.id, location.alias};
}

QList<LocationPickerLocation> mapAppLocations(QList<Location> &locations, qint64 activeId) {
    // Stable, so locations added at the same moment keep their order.
    std::stable_sort(locations.begin(), locations.end(), [](const Location &a, const Location &b) {
        // QDateTime ordering puts an invalid (unset) dateAdded before valid ones.
        return a.dateAdded < b.dateAdded;
    });
    QList<LocationPickerLocation> entries;
    entries.reserve(locations.size());
    // as_const avoids a detaching copy of the shared list while it is iterated.
    for (const Location &location : std::as_const(locations))
        entries.append(mapAppLocation(location, location.id == activeId));
    return entries;
}
