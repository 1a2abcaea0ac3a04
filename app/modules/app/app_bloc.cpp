/*
 * Handles each AppEvent by visiting the variant into a handle overload, which changes AppState
 * through copyWith and emitState, starts repository writes without waiting for them, and sends
 * requests to the ConnectionBloc. Location lists are stored through persistLocations, which
 * removes the demo installation first. Each connectAndCheckForUpdate starts a detached check that
 * asks the unit over LocalApi, then the cloud over CloudApi, for the location's configuration. The
 * check downloads the configuration when it is newer or when showUpdate is set, and applies it
 * only while that location is still active. The coroutines test a QPointer after each await
 * because the bloc may be destroyed while they wait.
 */
#include "modules/app/app_bloc.h"

#include "data/demo_installation.h"
#include "models/location_mappers.h"
#include "modules/app/config_update_exceptions.h"
#include "modules/app/navigator.h"
#include "protocol/src/connection/connection_bloc.h"
#include "protocol/src/models/version_check.h"
#include "repositories/build_no_repository.h"
#include "repositories/card_icon_repository.h"
#include "repositories/cloud_account_repository.h"
#include "repositories/location_repository.h"
#include "repositories/pincodes_repository.h"
#include "repositories/preferences_repository.h"
#include "repositories/status_messages_repository.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"
#include "utils/log_categories.h"

#include <QDebug>
#include <QPointer>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <exception>

namespace {

// The names under which guarded::start reports failures of detached tasks; the first is also the
// bloc's diagnostic name.
constexpr const char *appBlocHandler = "AppBloc handler";
constexpr const char *appBlocStoreWrite = "AppBloc store write";

// Logout targets: the cloud sign-in setup while some location is stored, the welcome screen when
// none is.
const QString setupCloudSignInRoute = QStringLiteral("/setupCloudSignIn");
const QString appBlocWelcomeRoute = QStringLiteral("/welcome");

// Store writes are not waited for; a failure has been undone in memory by
// the store and is only printed.
void detachAppBlocWrite(QCoro::Task<> write) {
    guarded::start(appBlocStoreWrite, std::move(write));
}

// A PrintableError supplies its own text; any other exception falls back to what(), read as UTF-8.
QString appBlocPrintedForm(const std::exception &error) {
    if (const auto *printable = dynamic_cast<const PrintableError *>(&error))
        return printable->toString();
    return QString::fromUtf8(error.what());
}

// The message is built without an action, so it shows no retry button.
ToastMessage appBlocToast(TranslationKey key, ToastIcon icon) {
    ToastMessage message;
    message.key = key;
    message.icon = icon;
    return message;
}

// Location order is kept; callers append the replacement afterwards, which is what the extra
// reserved slot is for.
QList<Location> withoutId(const QList<Location> &locations, qint64 id) {
    QList<Location> result;
    result.reserve(locations.size() + 1);
    std::copy_if(locations.cbegin(), locations.cend(), std::back_inserter(result),
                 [id](const Location &location) { return location.id != id; });
    return result;
}

// Each connect request carries this order, built from the location's favourites.
QList<ConnectionSubscribeSortOption> subscribeOrder(const Location &location) {
    return {ConnectionSubscribeSortViaFavorites{location.favorites}};
}

// The arguments are taken by value so that they stay alive across the await, even if the account
// leaves the state in the meantime.
QCoro::Task<> deleteDevice(CloudApi api, QString authorization, qint64 deviceId) {
    try {
        co_await api.deleteDevice(std::move(authorization), deviceId);
    } catch (const std::exception &error) {
        // The logout goes on whatever the cloud answers.
        qCDebug(lcCloud).noquote() << "device deletion failed:" << appBlocPrintedForm(error);
    }
}

} // namespace

AppBloc::AppBloc(AppRepositories repositories, ConnectionBloc &connectionBloc,
                 CardIconCatalogue cardIcons, ToastService &toastService,
                 TranslationService &translationService, AppBlocOptions options, QObject *parent)
    : Bloc(AppState::initial(), parent)
    , m_repositories(repositories)
    , m_connectionBloc(connectionBloc)
    , m_cardIcons(std::move(cardIcons))
    , m_toastService(toastService)
    , m_translationService(translationService)
    , m_options(std::move(options)) {
    setDiagnosticName(appBlocHandler);
    // Because AppInit is added in the constructor, loading the stored state is the bloc's first
    // event.
    add(AppInit{});
}

AppBloc::~AppBloc() = default;

QCoro::Task<> AppBloc::onEvent(AppEvent event) {
    // std::visit calls the handle overload that matches the event's alternative, so every
    // alternative needs an overload or this does not compile.
    return std::visit([this](auto &&typed) { return handle(std::forward<decltype(typed)>(typed)); },
                      std::move(event));
}

// Preferences, locations and the active account are read without waiting; the first location in
// the returned list becomes active, and with no locations nothing connects.
QCoro::Task<> AppBloc::handle(AppInit) {
    const Preferences preferences = m_repositories.preferences.get();
    const QList<Location> locations = m_repositories.location.getAllAndSortViaLastUsed();
    const std::optional<CloudAccount> account = m_repositories.cloudAccount.getActive();
    AppState::Changes changes{.locations = locations, .preferences = preferences};
    if (!locations.isEmpty())
        changes.activeLocation = locations.first();
    if (account)
        changes.activeAccount = account;
    emitState(state().copyWith(changes));
    // The connect comes after emitState so that the update check finds the account already in
    // state, which the cloud check needs.
    if (!locations.isEmpty())
        connectAndCheckForUpdate(locations.first());
    co_return;
}

QCoro::Task<> AppBloc::handle(AppLocationSelected event) {
    // An id that is not among the listed locations is ignored.
    const auto found =
        std::find_if(state().locations.cbegin(), state().locations.cend(),
                     [&](const Location &location) { return location.id == event.locationId; });
    if (found == state().locations.cend())
        co_return;
    // Stamps lastUsed with the injected clock and moves the location to the end of the list.
    const Location updated = found->copyWith({.lastUsed = m_options.now()});
    QList<Location> locations = withoutId(state().locations, updated.id);
    locations.append(updated);
    persistLocations(locations);
    emitState(state().copyWith({.activeLocation = updated, .locations = locations}));
    connectAndCheckForUpdate(updated);
    // A location whose tarnel version fails checkVersion gets a warning toast after it is
    // connected; a location without a version gets none.
    if (updated.tarnelversion && !checkVersion(updated.tarnelversion))
        m_toastService.add(appBlocToast(TranslationKey::tarnelVersionTooLow, ToastIcon::warning));
}

// Reconnects the active location without an update check; without an active location it does
// nothing.
QCoro::Task<> AppBloc::handle(AppConnectionRequested) {
    if (state().activeLocation)
        connect(*state().activeLocation);
    co_return;
}

QCoro::Task<> AppBloc::handle(AppLocationCreated event) {
    QList<Location> locations = state().locations;
    locations.append(event.location);
    // The demo installation can be the active location, but is never listed.
    persistLocations(locations);
    // The new location becomes active but is not connected here.
    emitState(state().copyWith({.activeLocation = event.location, .locations = locations}));
    co_return;
}

QCoro::Task<> AppBloc::handle(AppCloudAccountCreated event) {
    // The account is in use in memory at once, while its save runs in the background.
    emitState(state().copyWith({.activeAccount = event.account}));
    detachAppBlocWrite(m_repositories.cloudAccount.save(event.account));
    co_return;
}

QCoro::Task<> AppBloc::handle(AppFunctionFavoriteTapped event) {
    if (!state().activeLocation)
        co_return;
    QList<int> favorites = state().activeLocation->favorites;
    // Toggling: a function that is already a favourite is removed (every copy of it); otherwise it
    // is appended at the end.
    if (favorites.contains(event.functionId))
        favorites.removeAll(event.functionId);
    else
        favorites.append(event.functionId);
    replaceActiveLocation(state().activeLocation->copyWith({.favorites = favorites}));
}

QCoro::Task<> AppBloc::handle(AppFavoritesOrderChanged event) {
    if (!state().activeLocation)
        co_return;
    // The given list replaces the favourites entirely, so an empty list clears them.
    replaceActiveLocation(state().activeLocation->copyWith({.favorites = event.functionIds}));
}

QCoro::Task<> AppBloc::handle(AppResetRequested) {
    // The sleep gives the connection time to close before the state is wiped; the QPointer notices
    // if the bloc is destroyed during it.
    QPointer<AppBloc> self(this);
    m_connectionBloc.add(ConnectionResetRequested{});
    co_await QCoro::sleepFor(m_options.resetWait);
    if (!self)
        co_return;
    // The initial state is emitted before the stores are cleared, so screens see it without
    // waiting for the writes.
    emitState(AppState::initial());
    // Remembered codes and card icons outlive a reset.
    detachAppBlocWrite(m_repositories.preferences.clear());
    detachAppBlocWrite(m_repositories.cloudAccount.clear());
    detachAppBlocWrite(m_repositories.location.clear());
    detachAppBlocWrite(m_repositories.buildNo.clear());
    detachAppBlocWrite(m_repositories.statusMessages.clear());
}

QCoro::Task<> AppBloc::handle(AppLogoutRequested event) {
    QPointer<AppBloc> self(this);
    m_connectionBloc.add(ConnectionResetRequested{});
    // Clearing the stored account and deleting the device both run without being waited for; only
    // the location repository's logout is awaited, because what is left afterwards decides the
    // route.
    detachAppBlocWrite(m_repositories.cloudAccount.clear());
    if (const std::optional<CloudAccount> &account = state().activeAccount) {
        // The credentials and device id are read from the state now; deleteDevice keeps its own
        // copies of them.
        guarded::start(appBlocHandler,
                       deleteDevice(m_options.cloudApi, account->basicAuth(), account->deviceId));
    }
    co_await m_repositories.location.logout();
    if (!self)
        co_return;
    // The visible list decides whether a location stays active; the list fetched with true only
    // chooses between the welcome and sign-in routes.
    const QList<Location> visible = m_repositories.location.getAllAndSortViaLastUsed();
    const QList<Location> all = m_repositories.location.getAllAndSortViaLastUsed(true);
    if (!visible.isEmpty()) {
        connectAndCheckForUpdate(visible.first());
        if (event.navigator)
            event.navigator->pushAndRemoveAll(setupCloudSignInRoute);
        // copyWithoutAccount makes the first visible location active and drops the account.
        emitState(state().copyWithoutAccount(visible.first(), visible));
        co_return;
    }
    if (event.navigator)
        event.navigator->pushAndRemoveAll(all.isEmpty() ? appBlocWelcomeRoute
                                                        : setupCloudSignInRoute);
    // The rest of the state stays, but the signed-out account is not kept in use.
    AppState next = state();
    next.activeAccount.reset();
    emitState(std::move(next));
}

QCoro::Task<> AppBloc::handle(AppLocationsUpdated event) {
    // List and active location are replaced as given; nothing is stored or connected here, because
    // updateFunctionsPersistAndReconnect stores and connects around adding this event.
    emitState(state().copyWith({.activeLocation = event.location, .locations = event.locations}));
    co_return;
}

QCoro::Task<> AppBloc::handle(AppConnectToStoredLocation event) {
    const std::optional<CloudAccount> account = m_repositories.cloudAccount.getActive();
    QList<Location> locations = event.locations;
    // The event's locations come first, followed by those the repository returns as local ones.
    locations.append(m_repositories.location.getAllLocalAndSortViaLastUsed());
    AppState::Changes changes{.activeLocation = event.location, .locations = locations};
    if (account)
        changes.activeAccount = account;
    emitState(state().copyWith(changes));
    connectAndCheckForUpdate(event.location);
    co_return;
}

QCoro::Task<> AppBloc::handle(AppLifecycleChanged event) {
    // Returning to the foreground retries only a connection whose status is error; any other
    // status is left alone.
    if (event.state == Qt::ApplicationActive &&
        m_connectionBloc.state().status == ConnectionStatus::error)
        m_connectionBloc.add(ConnectionRetryRequested{});
    co_return;
}

QCoro::Task<> AppBloc::handle(AppNavigatedToDashboard) {
    if (state().activeLocation) {
        // On the dashboard the subscription priority goes back to the active location's
        // favourites.
        m_connectionBloc.add(ConnectionSubscribeSortPriorityChanged{
            ConnectionSubscribeSortViaFavorites{state().activeLocation->favorites}});
    }
    co_return;
}

QCoro::Task<> AppBloc::handle(AppRoomScreenChanged event) {
    m_connectionBloc.add(
        ConnectionSubscribeSortPriorityChanged{ConnectionSubscribeSortViaRoom{event.room}});
    co_return;
}

QCoro::Task<> AppBloc::handle(AppCategoriesScreenChanged event) {
    m_connectionBloc.add(
        ConnectionSubscribeSortPriorityChanged{ConnectionSubscribeSortViaCategory{event.category}});
    co_return;
}

QCoro::Task<> AppBloc::handle(RoomsSortingChanged event) {
    // The rooms tab reads the switch from this channel; the stored option is alphabetical or asc,
    // never desc.
    m_roomSort.add(event.alphabetical);
    detachAppBlocWrite(m_repositories.preferences.saveRoomSorting(
        event.alphabetical ? RoomSortingOptions::alphabetical : RoomSortingOptions::asc));
    co_return;
}

QCoro::Task<> AppBloc::handle(CardIconChanged event) {
    detachAppBlocWrite(m_repositories.cardIcon.save(event.icon));
    // The icon is saved in the background and signalled at once.
    Q_EMIT cardIcon(event.icon);
    co_return;
}

QCoro::Task<> AppBloc::handle(LocationsUpdated event) {
    // With no active location activeId is 0.
    const qint64 activeId = state().activeLocation ? state().activeLocation->id : 0;
    // Sorts the event's list by the date added, so that is the order published too.
    m_setLocations.add(mapAppLocations(event.locations, activeId));
    std::optional<Location> active;
    const auto found =
        std::find_if(event.locations.cbegin(), event.locations.cend(),
                     [activeId](const Location &location) { return location.id == activeId; });
    // The active location stays while it is still listed; the demo installation stays active while
    // any location exists; otherwise, with activateNext set, the repository's last used location
    // takes over.
    if (found != event.locations.cend())
        active = *found;
    else if (activeId == demoLocationId && !event.locations.isEmpty())
        active = state().activeLocation; // never stored, so never listed
    else if (event.activateNext)
        active = m_repositories.location.getLastUsed();
    if (!active || event.locations.isEmpty()) {
        // Nothing left to show: no location stays active or connected.
        m_connectionBloc.add(ConnectionResetRequested{});
        AppState next = state();
        next.locations = event.locations;
        next.activeLocation.reset();
        emitState(std::move(next));
        co_return;
    }
    // Only a location different from the previous one is connected, and without showing an update;
    // an unchanged active location keeps its connection.
    if (active->id != activeId)
        connectAndCheckForUpdate(*active, false);
    emitState(state().copyWith({.activeLocation = active, .locations = event.locations}));
    co_return;
}

QCoro::Task<> AppBloc::handle(LocationRefreshRequested event) {
    connectAndCheckForUpdate(event.location, event.showUpdate);
    co_return;
}

QCoro::Task<> AppBloc::handle(AppFilterChanged event) {
    emitState(state().copyWith({.roomSectionfilter = event.roomSectionId}));
    co_return;
}

void AppBloc::persistLocations(QList<Location> &locations) {
    // This edits the caller's list, so the list emitted after it lacks the demo installation too.
    locations.removeIf([](const Location &location) { return location.id == demoLocationId; });
    detachAppBlocWrite(m_repositories.location.saveAll(locations));
}

void AppBloc::replaceActiveLocation(const Location &updated) {
    QList<Location> locations = withoutId(state().locations, updated.id);
    locations.append(updated);
    persistLocations(locations);
    emitState(state().copyWith({.activeLocation = updated, .locations = locations}));
}

void AppBloc::connect(const Location &location) {
    // A location may carry local and cloud options together: then both requests are sent, local
    // first; with neither, nothing is sent.
    const QList<ConnectionSubscribeSortOption> order = subscribeOrder(location);
    if (const std::optional<LocalConnectionOptions> &local = location.localConnectionOptions) {
        m_connectionBloc.add(ConnectionLocalRequested{
            VexoLocalConnectionOptions{local->ipAddress, location.getFunctionsWithoutCameras(),
                                       local->xmlCreationDate, local->xmlCentrales, vexoKmrNumber},
            order});
    }
    if (const std::optional<CloudConnectionOptions> &cloud = location.cloudConnectionOptions) {
        m_connectionBloc.add(ConnectionCloudRequested{
            VexoCloudConnectionOptions{cloud->username, cloud->password, cloud->email,
                                       location.getFunctionsWithoutCameras(), cloud->installationId,
                                       vexoKmrNumber, cloud->xmlCreationDate, cloud->xmlCentrales},
            order});
    }
}

void AppBloc::connectAndCheckForUpdate(const Location &location, bool showUpdate) {
    connect(location);
    // Nobody waits for the check; its failure ends in the guarded zone.
    guarded::start(appBlocHandler, checkForUpdate(location, showUpdate));
}

// The location is taken by value because the task runs detached after the caller's reference may
// be gone. A failing local check throws, which skips the cloud check; the cloud check also needs a
// signed-in account.
QCoro::Task<> AppBloc::checkForUpdate(Location location, bool showUpdate) {
    QPointer<AppBloc> self(this);
    if (location.localConnectionOptions) {
        co_await checkLocalUpdate(location, showUpdate);
        if (!self)
            co_return;
    }
    if (location.cloudConnectionOptions && state().activeAccount)
        co_await checkCloudUpdate(location, showUpdate);
}

QCoro::Task<> AppBloc::checkLocalUpdate(const Location &location, bool showUpdate) {
    QPointer<AppBloc> self(this);
    // A copy: the request must not depend on this bloc once it waits.
    const LocalApi api = m_options.localApi;
    // The address is copied for the same reason as the api.
    const QString ipAddress = location.localConnectionOptions->ipAddress;
    try {
        const QList<LocalConfiguration> configurations = co_await api.getConfigurations(ipAddress);
        if (!self)
            co_return;
        const auto entry = std::find_if(configurations.cbegin(), configurations.cend(),
                                        [&](const LocalConfiguration &configuration) {
                                            // A location without idInTarnel matches no
                                            // configuration, so it is never updated.
                                            return location.idInTarnel &&
                                                   configuration.idInTarnel == *location.idInTarnel;
                                        });
        if (entry == configurations.cend())
            co_return;
        // Newer means the entry's timestamp is later than the stored parse time, both in
        // milliseconds since the epoch: parsed at 1000 and entry at 1500 downloads it. With
        // showUpdate set, a configuration that is not newer is downloaded as well.
        const bool newer = location.tarnelXmlConfigParsed.toMSecsSinceEpoch() < entry->timestamp;
        if (!newer && !showUpdate)
            co_return;
        // The toast comes before the download, so it shows even when the download then fails.
        notifyConfigurationEdited();
        const ParsedXML parsed = co_await api.getParsedXMLConfiguration(ipAddress, entry->name);
        if (!self)
            co_return;
        updateFunctionsPersistAndReconnect(location, parsed);
    } catch (const std::exception &error) {
        // Every failure, the download's included, leaves as this one exception type carrying the
        // printed text, for the guarded zone to report.
        throw CheckLocalConfigUpdateException(appBlocPrintedForm(error));
    }
}

QCoro::Task<> AppBloc::checkCloudUpdate(const Location &location, bool showUpdate) {
    QPointer<AppBloc> self(this);
    const CloudApi api = m_options.cloudApi;
    // The credentials are read before the first await, because the account in state may change
    // while the request waits.
    const QString authorization = state().activeAccount->basicAuth();
    try {
        const CloudConfigurationsDTO configurations = co_await api.getConfigurations(
            authorization, location.cloudConnectionOptions->installationId);
        if (!self)
            co_return;
        const auto entry = std::find_if(
            configurations.configurations.cbegin(), configurations.configurations.cend(),
            [&](const CloudConfigurationDTO &configuration) {
                return location.idInTarnel && configuration.idInTarnel == *location.idInTarnel;
            });
        if (entry == configurations.configurations.cend())
            co_return;
        // The same rule as the local check, using the cloud entry's tarnelTimestamp.
        const bool newer =
            location.tarnelXmlConfigParsed.toMSecsSinceEpoch() < entry->tarnelTimestamp;
        if (!newer && !showUpdate)
            co_return;
        notifyConfigurationEdited();
        const ParsedXML parsed =
            co_await api.getParsedXMLConfiguration(authorization, entry->configurationID);
        if (!self)
            co_return;
        updateFunctionsPersistAndReconnect(location, parsed);
    } catch (const std::exception &error) {
        throw CheckCloudConfigUpdateException(appBlocPrintedForm(error));
    }
}

void AppBloc::notifyConfigurationEdited() {
    m_toastService.add(
        appBlocToast(TranslationKey::vexoTarnelConfigurationHasBeenEdited, ToastIcon::info));
}

void AppBloc::updateFunctionsPersistAndReconnect(const Location &checked, const ParsedXML &parsed) {
    // The user may have moved on to another location while it downloaded:
    // a configuration belongs only to the location it was checked for.
    if (!state().activeLocation || state().activeLocation->id != checked.id) {
        qCDebug(lcConnection) << "configuration update dropped: its location is no longer active";
        return;
    }
    // dateAdded, lastUsed and tarnelXmlConfigParsed all get this one moment, so the next check
    // compares against the time of this download.
    const QDateTime now = m_options.now();
    // Favourites and alias stay as they are now, not as they were when the check began.
    const Location updated = state().activeLocation->copyWith({
        .configName = parsed.configName,
        .dateAdded = now,
        .functions = parsed.functions,
        .groups = parsed.groups,
        .lastUsed = now,
        .passwordProtection = parsed.passwordProtection,
        .tarnelXmlConfigParsed = now,
        .tarnelversion = parsed.tarnelversion,
        .roomSections = parsed.roomSections,
        .showError = parsed.showError,
    });
    QList<Location> locations = withoutId(state().locations, updated.id);
    locations.append(updated);
    persistLocations(locations);
    // The state changes through an added event, after the store write has started, and the updated
    // location is then reconnected straight away.
    add(AppLocationsUpdated{updated, locations});
    connect(updated);
}
