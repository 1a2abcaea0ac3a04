#pragma once

// What the dashboard shows: the favourites, the connection's status for the
// dot beside the location's name, and the entries of the location picker.

#include "models/location_picker_location.h"
#include "protocol/src/connection/connection_enums.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>

#include <optional>

struct DashboardState {
    QList<VexoFunction> favorites;
    std::optional<ConnectionStatus> connectionStatus;
    std::optional<LocationPickerLocation> activeLocation;
    QList<LocationPickerLocation> locations; // oldest first

    static DashboardState initial() { return {}; }

    friend bool operator==(const DashboardState &, const DashboardState &) = default;
};

// The palette position of the status dot: 32 (red) for an error, 33 (green)
// for an established connection, 34 (yellow) for anything in between.
int statusDotColourPosition(ConnectionStatus status);

// The favourites after a drag: the one at `from` taken out and put back at
// `to`, counted in the list without it. Unchanged when either is out of range.
QList<VexoFunction> reorderedFavorites(QList<VexoFunction> favorites, int from, int to);
