#pragma once

// What the application as a whole is working with: the stored locations, the
// one in use with its configuration and favourites, the preferences read at
// start, the cloud account in use and the screens' room-section filter.

#include "models/cloud_account.h"
#include "models/location.h"
#include "models/preferences.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The fields AppState::copyWith may replace; an unset member leaves the
// field unchanged, which also means copyWith never clears one.
struct AppStateChanges {
    std::optional<CloudAccount> activeAccount{};
    std::optional<Location> activeLocation{};
    std::optional<QList<Location>> locations{};
    std::optional<Preferences> preferences{};
    std::optional<QString> roomSectionfilter{};
};

// QML reads it as a gadget. An absent active location or account reads as
// an empty value beside a has... flag; an absent filter as "".
struct AppState {
    Q_GADGET
    Q_PROPERTY(QList<Location> locations MEMBER locations)
    Q_PROPERTY(bool hasActiveLocation READ hasActiveLocation)
    Q_PROPERTY(Location activeLocation READ activeLocationOrEmpty)
    Q_PROPERTY(Preferences preferences MEMBER preferences)
    Q_PROPERTY(bool hasActiveAccount READ hasActiveAccount)
    Q_PROPERTY(CloudAccount activeAccount READ activeAccountOrEmpty)
    Q_PROPERTY(QString roomSectionfilter READ roomSectionfilterText)

public:
    QList<Location> locations; // the visible locations
    std::optional<Location> activeLocation;
    Preferences preferences;
    std::optional<CloudAccount> activeAccount;
    // Room-section filter of the screens; unset or "0" shows every section.
    std::optional<QString> roomSectionfilter;

    using Changes = AppStateChanges;

    // No locations, no account, no filter; preferences asc, en_US, BrelvoLight.
    static AppState initial();

    AppState copyWith(const Changes &changes) const;
    // The same preferences with these locations, no account and no filter.
    AppState copyWithoutAccount(std::optional<Location> activeLocation,
                                QList<Location> locations) const;

    // Whether the active location lists the function among its favourites;
    // false without an active location.
    Q_INVOKABLE bool isFavorite(int functionId) const;
    // The active location's favourite functions in the user's order; empty
    // without an active location.
    QList<VexoFunction> getFavorites() const;

    bool hasActiveLocation() const { return activeLocation.has_value(); }
    Location activeLocationOrEmpty() const { return activeLocation.value_or(Location()); }
    bool hasActiveAccount() const { return activeAccount.has_value(); }
    CloudAccount activeAccountOrEmpty() const { return activeAccount.value_or(CloudAccount()); }
    QString roomSectionfilterText() const { return roomSectionfilter.value_or(QString()); }

    friend bool operator==(const AppState &, const AppState &) = default;
};
