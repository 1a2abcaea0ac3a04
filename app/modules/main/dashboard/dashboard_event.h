#pragma once

// What the dashboard's state holder is told by the application, the
// connection and its screen.

#include "modules/main/dashboard/dashboard_state.h"

#include <variant>

struct DashboardInit {};

struct DashboardFavoritesChanged {
    QList<VexoFunction> favorites;
};

struct DashboardConnectionStatusChanged {
    ConnectionStatus status = ConnectionStatus::idle;
};

struct DashboardActiveLocationChanged {
    LocationPickerLocation location;
};

struct DashboardLocationsChanged {
    QList<LocationPickerLocation> locations;
};

// A location was picked and may be opened (its code, if any, was given).
struct DashboardLocationSelected {
    qint64 locationId = 0;
};

struct DashboardFavoriteDragged {
    int oldIndex = 0;
    int newIndex = 0;
};

using DashboardEvent =
    std::variant<DashboardInit, DashboardFavoritesChanged, DashboardConnectionStatusChanged,
                 DashboardActiveLocationChanged, DashboardLocationsChanged,
                 DashboardLocationSelected, DashboardFavoriteDragged>;
