#pragma once

// Application-wide state: the stored locations and which one is in use (with
// its configuration and favourites), the preferences loaded on start, the
// signed-in cloud account and the room-section filter. Switching locations
// or editing one reconnects; on each connect the stored configuration is
// compared with the one on the unit (or in the cloud) and replaced when it is
// older. Screens talk to the connection and to each other through it:
// subscription priorities go down, sorting, icon and picker changes go out.

#include "models/card_icon.h"
#include "models/location_picker_location.h"
#include "modules/app/app_event.h"
#include "modules/app/app_state.h"
#include "protocol/src/api/cloud_api.h"
#include "protocol/src/api/local_api.h"
#include "services/card_icons_service.h"
#include "utils/bloc.h"
#include "utils/buffered_channel.h"

#include <QDateTime>
#include <QList>

#include <chrono>
#include <functional>

class BuildNoRepository;
class CardIconRepository;
class CloudAccountRepository;
class ConnectionBloc;
class LocationRepository;
class PincodesRepository;
class PreferencesRepository;
class StatusMessagesRepository;
class ToastService;
class TranslationService;
struct ParsedXML;

// The repositories of the application's boxes; they outlive the bloc.
struct AppRepositories {
    PreferencesRepository &preferences;
    LocationRepository &location;
    CloudAccountRepository &cloudAccount;
    BuildNoRepository &buildNo;
    StatusMessagesRepository &statusMessages;
    PincodesRepository &pincodes;
    CardIconRepository &cardIcon;
};

struct AppBlocOptions {
    // How long a reset waits for the connection to close before it forgets.
    static constexpr std::chrono::milliseconds kResetWait{200};

    // The configuration sources of the update check.
    LocalApi localApi{};
    CloudApi cloudApi{};
    std::chrono::milliseconds resetWait = kResetWait;
    // The time stamped on locations: when last used, parsed and added.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

class AppBloc : public Bloc<AppState, AppEvent> {
    Q_OBJECT

public:
    // Everything handed in outlives the bloc. Adds AppInit.
    AppBloc(AppRepositories repositories, ConnectionBloc &connectionBloc,
            CardIconCatalogue cardIcons, ToastService &toastService,
            TranslationService &translationService, AppBlocOptions options = {},
            QObject *parent = nullptr);
    ~AppBloc() override;

    PreferencesRepository &preferencesRepository() const noexcept {
        return m_repositories.preferences;
    }
    LocationRepository &locationRepository() const noexcept { return m_repositories.location; }
    CloudAccountRepository &cloudAccountRepository() const noexcept {
        return m_repositories.cloudAccount;
    }
    BuildNoRepository &buildNoRepository() const noexcept { return m_repositories.buildNo; }
    StatusMessagesRepository &statusMessagesRepository() const noexcept {
        return m_repositories.statusMessages;
    }
    PincodesRepository &pincodesRepository() const noexcept { return m_repositories.pincodes; }
    CardIconRepository &cardIconRepository() const noexcept { return m_repositories.cardIcon; }

    // The card-icon catalogue loaded at start.
    const CardIconCatalogue &cardIcons() const noexcept { return m_cardIcons; }
    ConnectionBloc &connectionBloc() const noexcept { return m_connectionBloc; }
    ToastService &toastService() const noexcept { return m_toastService; }
    TranslationService &translationService() const noexcept { return m_translationService; }
    // The cloud REST API the bloc talks to, for the screens' own cloud calls.
    const CloudApi &cloudApi() const noexcept { return m_options.cloudApi; }

    // Values of the room-sorting switch (true: alphabetical), for the rooms tab.
    BufferedChannel<bool> &roomSort() noexcept { return m_roomSort; }
    // The entries of the dashboard's location picker after an edit of the locations.
    BufferedChannel<QList<LocationPickerLocation>> &setLocations() noexcept {
        return m_setLocations;
    }

Q_SIGNALS:
    // Every changed card icon; each function's state holder keeps its own.
    void cardIcon(const CardIcon &icon);

protected:
    QCoro::Task<> onEvent(AppEvent event) override;

private:
    QCoro::Task<> handle(AppInit event);
    QCoro::Task<> handle(AppLocationSelected event);
    QCoro::Task<> handle(AppConnectionRequested event);
    QCoro::Task<> handle(AppLocationCreated event);
    QCoro::Task<> handle(AppCloudAccountCreated event);
    QCoro::Task<> handle(AppFunctionFavoriteTapped event);
    QCoro::Task<> handle(AppFavoritesOrderChanged event);
    QCoro::Task<> handle(AppResetRequested event);
    QCoro::Task<> handle(AppLogoutRequested event);
    QCoro::Task<> handle(AppLocationsUpdated event);
    QCoro::Task<> handle(AppConnectToStoredLocation event);
    QCoro::Task<> handle(AppLifecycleChanged event);
    QCoro::Task<> handle(AppNavigatedToDashboard event);
    QCoro::Task<> handle(AppRoomScreenChanged event);
    QCoro::Task<> handle(AppCategoriesScreenChanged event);
    QCoro::Task<> handle(RoomsSortingChanged event);
    QCoro::Task<> handle(CardIconChanged event);
    QCoro::Task<> handle(LocationsUpdated event);
    QCoro::Task<> handle(LocationRefreshRequested event);
    QCoro::Task<> handle(AppFilterChanged event);

    // Leaves the demo installation out of `locations` itself, then stores the
    // list in place of the stored one.
    void persistLocations(QList<Location> &locations);
    void replaceActiveLocation(const Location &updated);
    void connect(const Location &location);
    // Connects, then runs the update check without anybody waiting for it.
    void connectAndCheckForUpdate(const Location &location, bool showUpdate = false);
    QCoro::Task<> checkForUpdate(Location location, bool showUpdate);
    QCoro::Task<> checkLocalUpdate(const Location &location, bool showUpdate);
    QCoro::Task<> checkCloudUpdate(const Location &location, bool showUpdate);
    void notifyConfigurationEdited();
    // Applies a downloaded configuration to `checked`, the location the check
    // was started for, when it is still the active one.
    void updateFunctionsPersistAndReconnect(const Location &checked, const ParsedXML &parsed);

    AppRepositories m_repositories;
    ConnectionBloc &m_connectionBloc;
    CardIconCatalogue m_cardIcons;
    ToastService &m_toastService;
    TranslationService &m_translationService;
    AppBlocOptions m_options;
    BufferedChannel<bool> m_roomSort;
    BufferedChannel<QList<LocationPickerLocation>> m_setLocations;
};
