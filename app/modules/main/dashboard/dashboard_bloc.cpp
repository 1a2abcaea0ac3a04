/*
 * Drives the dashboard. It follows AppBloc for the picker entries, the active location and the
 * favorites, and follows ConnectionBloc for the status, turning each change into an event. Each
 * handler builds the next DashboardState and passes it to publish, which emits it only when it
 * differs. Picks and favorite reorders are forwarded to AppBloc. A protected location opens only
 * when verifyInstallationProtection answers true, and each coroutine checks through a QPointer and
 * m_closed that the bloc still lives and is open before it acts after an await.
 */
#include "modules/main/dashboard/dashboard_bloc.h"

#include "models/location_mappers.h"
#include "modules/app/app_bloc.h"
#include "modules/app/navigator.h"
#include "modules/main/main_bloc.h"
#include "protocol/src/connection/connection_bloc.h"
#include "services/pin_code_rules.h"
#include "utils/log_categories.h"

#include <QPointer>

#include <algorithm>

namespace {

constexpr const char *dashboardBlocHandler = "DashboardBloc handler";

const QString dashboardBlocWelcomeRoute = QStringLiteral("/welcome");

// The stored list is searched first, then the active location, so a location missing from the list
// can still be found.
std::optional<Location> findLocation(const AppState &state, qint64 id) {
    for (const Location &location : state.locations) {
        if (location.id == id)
            return location;
    }
    if (state.activeLocation && state.activeLocation->id == id)
        return state.activeLocation;
    return std::nullopt;
}

// The active location is listed even when the stored list leaves it out
// (the demo installation), so that the picker never opens an empty menu.
void listActive(QList<LocationPickerLocation> &entries,
                const std::optional<LocationPickerLocation> &active) {
    // Nothing is added when there is no active location or an entry is already marked active.
    if (!active || std::any_of(entries.cbegin(), entries.cend(),
                               [](const LocationPickerLocation &entry) { return entry.isActive; }))
        return;
    entries.append(*active);
}

QList<LocationPickerLocation> pickerEntries(const AppState &state) {
    QList<Location> locations = state.locations;
    QList<LocationPickerLocation> entries =
        mapAppLocations(locations, state.activeLocation ? state.activeLocation->id : 0);
    if (state.activeLocation)
        listActive(entries, mapAppLocation(*state.activeLocation, true));
    return entries;
}

} // namespace

int statusDotColourPosition(ConnectionStatus status) {
    // Only error and established have their own positions; every other status shares the last one.
    switch (status) {
    case ConnectionStatus::error:
        return 32;
    case ConnectionStatus::established:
        return 33;
    default:
        return 34;
    }
}

QList<VexoFunction> reorderedFavorites(QList<VexoFunction> favorites, int from, int to) {
    // Out-of-range indices return the list unchanged. Example: [a, b, c] with from 0 and to 2
    // gives [b, c] after takeAt, then [b, c, a].
    if (from < 0 || from >= favorites.size() || to < 0 || to >= favorites.size())
        return favorites;
    const VexoFunction moved = favorites.takeAt(from);
    favorites.insert(to, moved);
    return favorites;
}

DashboardBloc::DashboardBloc(AppBloc &appBloc, ConnectionBloc &connectionBloc, MainBloc &mainBloc,
                             PincodeSheetPresenter &pincodeSheets,
                             std::function<Navigator *()> navigator, QObject *parent)
    : Bloc(DashboardState::initial(), parent)
    , m_appBloc(appBloc)
    , m_connectionBloc(connectionBloc)
    , m_mainBloc(mainBloc)
    , m_pincodeSheets(pincodeSheets)
    , m_navigator(std::move(navigator)) {
    setDiagnosticName(dashboardBlocHandler);
    add(DashboardInit{});
}

DashboardBloc::~DashboardBloc() {
    close();
}

void DashboardBloc::close() {
    if (m_closed)
        return;
    m_closed = true;
    disconnect(m_appBlocSub);
    disconnect(m_connectionBlocSub);
}

bool DashboardBloc::isProtected(const Location &location) {
    // Any positive passwordProtection counts as protected.
    return location.passwordProtection > 0;
}

QCoro::Task<> DashboardBloc::onEvent(DashboardEvent event) {
    // Once closed, every event gets an already finished task.
    if (m_closed)
        return []() -> QCoro::Task<> { co_return; }();
    return std::visit([this](auto &&typed) { return handle(std::move(typed)); }, std::move(event));
}

void DashboardBloc::publish(DashboardState next) {
    // An equal state is neither logged nor emitted.
    if (next == state())
        return;
    QStringList names;
    for (const VexoFunction &function : std::as_const(next.favorites))
        names.append(function.name);
    qCDebug(lcUi).noquote() << "favorites:" << names;
    emitState(std::move(next));
}

QCoro::Task<> DashboardBloc::handle(DashboardInit) {
    const AppState &app = m_appBloc.state();
    DashboardState next = state();
    if (app.activeLocation) {
        next.activeLocation = mapAppLocation(*app.activeLocation, true);
        // Remembered so that handle(DashboardActiveLocationChanged) can tell a rename apart from a
        // switch.
        m_activeLocationId = app.activeLocation->id;
    }
    next.locations = pickerEntries(app);
    next.connectionStatus = m_connectionBloc.state().status;
    next.favorites = app.getFavorites();
    publish(std::move(next));

    // Subscribed after the first publish, which used the states as they stood at that point.
    m_appBlocSub = connect(&m_appBloc, &BlocBase::stateChanged, this,
                           guarded::slot(dashboardBlocHandler, [this] { followApp(); }));
    m_connectionBlocSub =
        connect(&m_connectionBloc, &BlocBase::stateChanged, this,
                guarded::slot(dashboardBlocHandler, [this] { followConnection(); }));
    // Entries from the setLocations stream arrive as DashboardLocationsChanged events, like those
    // from followApp.
    m_appBloc.setLocations().listen(this, [this](const QList<LocationPickerLocation> &entries) {
        add(DashboardLocationsChanged{entries});
    });
    co_return;
}

void DashboardBloc::followApp() {
    if (m_closed)
        return;
    const AppState &app = m_appBloc.state();
    // Picker entries are sent on every app change; the active location and the favorites are sent
    // only while there is an active location.
    add(DashboardLocationsChanged{pickerEntries(app)});
    if (!app.activeLocation)
        return;
    const LocationPickerLocation active = mapAppLocation(*app.activeLocation, true);
    // Added only when the mapped entry differs, so an unchanged location does not reach the
    // handler that resets tabs.
    if (active != state().activeLocation)
        add(DashboardActiveLocationChanged{active});
    add(DashboardFavoritesChanged{app.getFavorites()});
}

void DashboardBloc::followConnection() {
    if (m_closed)
        return;
    const ConnectionStatus status = m_connectionBloc.state().status;
    // Added only when the status differs from the emitted one.
    if (status != state().connectionStatus)
        add(DashboardConnectionStatusChanged{status});
}

QCoro::Task<> DashboardBloc::handle(DashboardFavoritesChanged event) {
    DashboardState next = state();
    next.favorites = std::move(event.favorites);
    publish(std::move(next));
    co_return;
}

QCoro::Task<> DashboardBloc::handle(DashboardConnectionStatusChanged event) {
    DashboardState next = state();
    next.connectionStatus = event.status;
    publish(std::move(next));
    co_return;
}

QCoro::Task<> DashboardBloc::handle(DashboardActiveLocationChanged event) {
    // Another location drops the old installation's public address; a new
    // name for the same one keeps it, since a rename does not reconnect and
    // the address would not come again.
    const bool otherLocation = event.location.id != m_activeLocationId;
    // Updated before publish, so the next event compares against this location.
    m_activeLocationId = event.location.id;
    DashboardState next = state();
    next.activeLocation = std::move(event.location);
    // Favorites are read again from AppBloc, because they belong to the new location.
    next.favorites = m_appBloc.state().getFavorites();
    publish(std::move(next));
    if (otherLocation)
        m_mainBloc.add(MainResetTabsRequested{true, false});
    co_return;
}

QCoro::Task<> DashboardBloc::handle(DashboardLocationsChanged event) {
    DashboardState next = state();
    for (const LocationPickerLocation &entry : std::as_const(event.locations)) {
        // The first entry marked active becomes the active location; with none, the previous one
        // is kept.
        if (entry.isActive) {
            next.activeLocation = entry;
            break;
        }
    }
    next.locations = std::move(event.locations);
    // The active location is appended when the incoming entries do not list it.
    listActive(next.locations, next.activeLocation);
    publish(std::move(next));
    co_return;
}

QCoro::Task<> DashboardBloc::handle(DashboardLocationSelected event) {
    m_appBloc.add(AppLocationSelected{event.locationId});
    m_mainBloc.add(MainResetTabsRequested{true, true});
    co_return;
}

QCoro::Task<> DashboardBloc::handle(DashboardFavoriteDragged event) {
    const QList<VexoFunction> &favorites = state().favorites;
    // Out-of-range indices are dropped here, so nothing is published or sent to AppBloc.
    if (event.oldIndex < 0 || event.oldIndex >= favorites.size() || event.newIndex < 0 ||
        event.newIndex >= favorites.size())
        co_return;
    DashboardState next = state();
    next.favorites = reorderedFavorites(favorites, event.oldIndex, event.newIndex);
    // The function ids in their new order are what AppBloc stores.
    QList<int> ids;
    for (const VexoFunction &function : std::as_const(next.favorites))
        ids.append(function.id());
    publish(std::move(next));
    m_appBloc.add(AppFavoritesOrderChanged{ids});
    co_return;
}

QCoro::Task<bool> DashboardBloc::mayOpen(Location location) {
    // An unprotected location opens without a sheet.
    if (!isProtected(location))
        co_return true;
    const std::optional<Group> group =
        protectionGroup(location.groups, location.passwordProtection);
    // Without its group no code can match: the sheet opens and only closes.
    const QString hash = group ? group->hash : QString();
    const std::optional<bool> answer =
        co_await verifyInstallationProtection(m_pincodeSheets, m_appBloc.pincodesRepository(), hash,
                                              location.id, location.getName(), true);
    // Both a refusal and no answer come out as false.
    co_return answer == true;
}

QCoro::Task<> DashboardBloc::pickLocation(qint64 locationId) {
    // The bloc can be destroyed while a sheet is awaited; self becomes null then.
    const QPointer<DashboardBloc> self(this);
    const std::optional<Location> location = findLocation(m_appBloc.state(), locationId);
    if (!location || m_closed)
        co_return;
    // Toasts are cleared before the code sheet may show.
    m_mainBloc.add(MainRemoveAllToasts{});
    const bool open = co_await mayOpen(*location);
    // Checked again after the await, since the bloc may have been closed or destroyed meanwhile.
    if (self && !m_closed && open)
        add(DashboardLocationSelected{locationId});
}

QCoro::Task<> DashboardBloc::verifyActiveLocation() {
    const QPointer<DashboardBloc> self(this);
    const std::optional<Location> active = m_appBloc.state().activeLocation;
    if (!active || !isProtected(*active))
        co_return;
    // Returns when the right code was given, or when the bloc is gone or closed.
    if (co_await mayOpen(*active) || !self || m_closed)
        co_return;
    // Another location in picker order, each opened only with its own code.
    const AppState app = m_appBloc.state();
    for (const LocationPickerLocation &entry : pickerEntries(app)) {
        if (entry.id == active->id)
            continue;
        const std::optional<Location> other = findLocation(app, entry.id);
        if (!other)
            continue;
        const bool open = co_await mayOpen(*other);
        // Checked after each sheet, since the bloc may be closed or destroyed while it is open.
        if (!self || m_closed)
            co_return;
        if (open) {
            // The first location that opens is selected, and the loop ends.
            m_appBloc.add(AppLocationSelected{entry.id});
            co_return;
        }
    }
    // When no location opens, the welcome route replaces the stack, if the callback gives a
    // navigator.
    if (Navigator *navigator = m_navigator ? m_navigator() : nullptr)
        navigator->pushAndRemoveAll(dashboardBlocWelcomeRoute);
}
