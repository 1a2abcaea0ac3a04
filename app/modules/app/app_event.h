#pragma once

// Everything AppBloc is told: by the screens, the set-up, the lifecycle
// listener and by itself after a configuration update.

#include "models/card_icon.h"
#include "models/cloud_account.h"
#include "models/location.h"
#include "protocol/src/models/function_category.h"

#include <QList>
#include <QString>
#include <Qt>

#include <variant>

class Navigator;

// Sent once, by the constructor.
struct AppInit {};

struct AppLocationSelected {
    qint64 locationId = 0;
};

// Connect to the active location.
struct AppConnectionRequested {};

// A set-up made a new location; it becomes the active one.
struct AppLocationCreated {
    Location location;
};

struct AppCloudAccountCreated {
    CloudAccount account;
};

// The star of a function: adds or removes the favourite.
struct AppFunctionFavoriteTapped {
    int functionId = 0;
};

// The favourites of the active location, in their new order.
struct AppFavoritesOrderChanged {
    QList<int> functionIds;
};

// Forget everything but the remembered codes and card icons.
struct AppResetRequested {};

// `navigator` outlives the handling of the event.
struct AppLogoutRequested {
    Navigator *navigator = nullptr;
};

// A configuration update was applied and stored.
struct AppLocationsUpdated {
    Location location;
    QList<Location> locations;
};

// A cloud sign-in found a stored cloud location still reachable.
struct AppConnectToStoredLocation {
    Location location;
    QList<Location> locations;
};

// Qt::ApplicationActive is the application coming back to the foreground.
struct AppLifecycleChanged {
    Qt::ApplicationState state = Qt::ApplicationActive;
};

// Subscribe what the user is looking at first.
struct AppNavigatedToDashboard {};

struct AppRoomScreenChanged {
    QString room;
};

struct AppCategoriesScreenChanged {
    FunctionCategory category = FunctionCategory::ALL;
};

// The room-sorting switch: true sorts rooms alphabetically.
struct RoomsSortingChanged {
    bool alphabetical = false;
};

struct CardIconChanged {
    CardIcon icon;
};

// The locations screen edited or deleted locations; the visible list as it now stands.
struct LocationsUpdated {
    QList<Location> locations;
    // False when the active location is gone and no other may take over
    // (its installation code was refused): the application is left without one.
    bool activateNext = true;
};

// Reconnect to the location and check its configuration; with `showUpdate`
// the configuration is downloaded and applied even when it is not newer.
struct LocationRefreshRequested {
    Location location;
    bool showUpdate = false;
};

// The room section the screens are filtered to.
struct AppFilterChanged {
    QString roomSectionId;
};

using AppEvent =
    std::variant<AppInit, AppLocationSelected, AppConnectionRequested, AppLocationCreated,
                 AppCloudAccountCreated, AppFunctionFavoriteTapped, AppFavoritesOrderChanged,
                 AppResetRequested, AppLogoutRequested, AppLocationsUpdated,
                 AppConnectToStoredLocation, AppLifecycleChanged, AppNavigatedToDashboard,
                 AppRoomScreenChanged, AppCategoriesScreenChanged, RoomsSortingChanged,
                 CardIconChanged, LocationsUpdated, LocationRefreshRequested, AppFilterChanged>;
