/*
 * Handles the locations list's events and keeps the list in step with the store. LocationsInit
 * asks for AppBloc's current locations. A rename or a deletion starts its store writes without
 * awaiting them, reads the list back from the repository, emits it, and sends it to AppBloc as
 * LocationsUpdated. Deleting the active location can ask for the next location's installation code
 * before AppBloc is told whether that location may be opened.
 */
#include "modules/locations/locations_bloc.h"

#include "modules/app/app_bloc.h"
#include "modules/app/navigator.h"
#include "repositories/card_icon_repository.h"
#include "repositories/location_repository.h"
#include "services/pin_code_rules.h"
#include "utils/log_categories.h"
#include "utils/printable_error.h"

#include <QSet>

#include <algorithm>
#include <exception>

namespace {

constexpr const char *locationsBlocHandler = "LocationsBloc handler";
constexpr const char *locationsBlocStoreWrite = "LocationsBloc store write";

const QString locationsBlocWelcomeRoute = QStringLiteral("/welcome");

// The write is started under the store-write label and not awaited, so the handler goes on before
// the write finishes.
void detachLocationsBlocWrite(QCoro::Task<> write) {
    guarded::start(locationsBlocStoreWrite, std::move(write));
}

std::optional<Location> storedWithId(const LocationRepository &repository, qint64 id) {
    // Linear search by id over the repository's list; the first match is returned, and nullopt
    // when none matches.
    const QList<Location> all = repository.getAllAndSortViaLastUsed(true);
    const auto found = std::find_if(all.cbegin(), all.cend(),
                                    [id](const Location &location) { return location.id == id; });
    if (found == all.cend())
        return std::nullopt;
    return *found;
}

// Best effort: the location is gone locally whatever the cloud answers.
QCoro::Task<> deleteChannel(CloudApi api, QString authorization, qint64 channelId) {
    try {
        co_await api.deleteInstallationchannel(std::move(authorization), channelId);
    } catch (const std::exception &error) {
        // A PrintableError logs its own text; any other exception logs what().
        const auto *printable = dynamic_cast<const PrintableError *>(&error);
        qCDebug(lcCloud).noquote()
            << "installation channel" << channelId << "was not deleted:"
            << (printable ? printable->toString() : QString::fromUtf8(error.what()));
    }
}

} // namespace

LocationsBloc::LocationsBloc(AppBloc &appBloc, PincodeSheetPresenter *pincodes, QObject *parent)
    : Bloc(LocationsState::initial(), parent)
    , m_appBloc(appBloc)
    , m_pincodes(pincodes) {
    setDiagnosticName(locationsBlocHandler);
    // The first state is not read here: it comes through the event queue like any other.
    add(LocationsInit{});
}

LocationsBloc::~LocationsBloc() = default;

QList<int> LocationsBloc::cardIconsToForget(const Location &deleted,
                                            const QList<Location> &others) {
    // Holds the function ids of every other location. The deleted id is skipped, because the list
    // passed in may still hold the deleted location itself.
    QSet<int> kept;
    for (const Location &other : others) {
        if (other.id == deleted.id)
            continue;
        for (const VexoFunction &function : other.functions)
            kept.insert(function.id());
    }
    QList<int> forget;
    for (const VexoFunction &function : deleted.functions) {
        // Example: the deleted location has functions 3, 5 and 5, and another location has 5, so
        // the result is [3]; the contains check keeps repeated ids out.
        if (!kept.contains(function.id()) && !forget.contains(function.id()))
            forget.append(function.id());
    }
    return forget;
}

QCoro::Task<> LocationsBloc::onEvent(LocationsEvent event) {
    // Each event type is sent to its own handle overload.
    return std::visit([this](auto &&typed) { return handle(std::move(typed)); }, std::move(event));
}

QCoro::Task<> LocationsBloc::handle(LocationsInit) {
    // Added as an event rather than emitted here, so it is handled in queue order.
    add(LocationsAppStateUpdated{m_appBloc.state().locations});
    co_return;
}

QCoro::Task<> LocationsBloc::handle(LocationsAppStateUpdated event) {
    emitState(state().copyWith(std::move(event.locations)));
    co_return;
}

QCoro::Task<> LocationsBloc::handle(LocationNameUpdated event) {
    LocationRepository &repository = m_appBloc.locationRepository();
    // The stored record, not the editor's copy: a configuration reloaded
    // while the editor was open must survive the rename.
    const std::optional<Location> stored = storedWithId(repository, event.location.id);
    if (!stored) {
        qCWarning(lcUi) << "no stored location to rename with the id" << event.location.id;
        co_return;
    }
    // The stored record is renamed, not the editor's copy.
    detachLocationsBlocWrite(repository.saveAliasForLocation(*stored, event.alias));
    QList<Location> locations = repository.getAllAndSortViaLastUsed();
    emitState(state().copyWith(locations));
    // AppBloc receives the same list that was just emitted.
    m_appBloc.add(LocationsUpdated{std::move(locations)});
}

void LocationsBloc::forgetChannel(const Location &location) {
    const std::optional<CloudConnectionOptions> &cloud = location.cloudConnectionOptions;
    const std::optional<CloudAccount> &account = m_appBloc.state().activeAccount;
    // A channel is deleted only when the location has cloud options with a channel id and there is
    // an active account.
    if (!cloud || !cloud->installationChannelId || !account)
        return;
    guarded::start(locationsBlocHandler, deleteChannel(m_appBloc.cloudApi(), account->basicAuth(),
                                                       *cloud->installationChannelId));
}

QCoro::Task<> LocationsBloc::handle(LocationDeleted event) {
    LocationRepository &repository = m_appBloc.locationRepository();
    const std::optional<Location> &active = m_appBloc.state().activeLocation;
    // Decided from AppBloc's state before the delete starts.
    const bool activeDeleted = active && active->id == event.location.id;

    detachLocationsBlocWrite(repository.deleteLocation(event.location));
    // The remaining locations are read after the delete was started; cardIconsToForget skips the
    // deleted id either way.
    const QList<int> icons =
        cardIconsToForget(event.location, repository.getAllAndSortViaLastUsed(true));
    if (!icons.isEmpty())
        detachLocationsBlocWrite(
            m_appBloc.cardIconRepository().deleteCardIconsForInstallation(icons));
    forgetChannel(event.location);

    QList<Location> locations = repository.getAllAndSortViaLastUsed();
    emitState(state().copyWith(locations));

    // With no locations left, AppBloc gets the empty list and the welcome route replaces the whole
    // stack, when a navigator was given.
    if (locations.isEmpty()) {
        m_appBloc.add(LocationsUpdated{std::move(locations)});
        if (event.navigator)
            event.navigator->pushAndRemoveAll(locationsBlocWelcomeRoute);
        co_return;
    }
    if (!activeDeleted) {
        m_appBloc.add(LocationsUpdated{std::move(locations)});
        co_return;
    }

    // The location that takes over is guarded by its installation code, as
    // when it is picked.
    const Location next = repository.getLastUsed().value_or(locations.first());
    bool allowed = true;
    // A code is asked only when protectionGroup finds a group; an unprotected location is allowed
    // at once.
    if (const std::optional<Group> group = protectionGroup(next.groups, next.passwordProtection)) {
        std::optional<bool> answer;
        if (m_pincodes) {
            answer =
                co_await verifyInstallationProtection(*m_pincodes, m_appBloc.pincodesRepository(),
                                                      group->hash, next.id, next.getName(), true);
        }
        // No presenter, or no answer, counts as a refusal.
        allowed = answer.value_or(false);
    }
    Navigator *navigator = event.navigator;
    // A refused location still goes to AppBloc, flagged as not allowed, and the welcome route is
    // shown.
    m_appBloc.add(LocationsUpdated{std::move(locations), allowed});
    if (!allowed && navigator)
        navigator->pushAndRemoveAll(locationsBlocWelcomeRoute);
}
