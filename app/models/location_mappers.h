#pragma once

// Turns locations into the entries of the dashboard's location picker.

#include "models/location.h"
#include "models/location_picker_location.h"

#include <QList>

LocationPickerLocation mapAppLocation(const Location &location, bool isActive);

// Sorts `locations` itself by dateAdded, oldest first (the caller's list is
// reordered too), then maps each one, marking the one whose id is activeId.
QList<LocationPickerLocation> mapAppLocations(QList<Location> &locations, qint64 activeId);
