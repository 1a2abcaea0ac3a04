/*
 * Stores locations as LocationEntity records and decodes them anew from the box on each call.
 * Queries filter with small predicates and sort most recently used first. Positions are found by
 * linear scans in value order. saveAll rewrites the whole box with keys from 0, keeping the hidden
 * cloud records the caller left out. logout hides cloud records under their own keys and drops
 * their channel id.
 */
#include "repositories/location_repository.h"

#include "exceptions/argument_error.h"
#include "persistence/records/location_entity.h"
#include "repositories/repository_tasks.h"

#include <QSet>

#include <algorithm>

namespace {

bool isVisible(const LocationEntity &e) {
    return !e.hidden;
}
bool isAny(const LocationEntity &) {
    return true;
}
// A hidden cloud location counts too.
bool isCloud(const LocationEntity &e) {
    return e.cloudConnectionOptions != nullptr;
}
bool isVisibleLocal(const LocationEntity &e) {
    // Only local locations that are still visible; hidden local ones are skipped.
    return !e.hidden && e.localConnectionOptions != nullptr;
}

} // namespace

LocationRepository::LocationRepository(std::shared_ptr<Box> box)
    : m_box(std::move(box)) {}

QList<std::shared_ptr<LocationEntity>> LocationRepository::entities() const {
    const TypedList values = m_box->values();
    QList<std::shared_ptr<LocationEntity>> entities;
    entities.reserve(values.size());
    for (const TypedValue &value : values)
        entities.append(value.toRecord<LocationEntity>());
    return entities;
}

// keep is a plain function pointer, so only capture-free predicates such as the ones above fit.
QList<Location> LocationRepository::sorted(bool (*keep)(const LocationEntity &)) const {
    QList<std::shared_ptr<LocationEntity>> kept = entities();
    // Filtered before sorting, so the sort only sees kept records.
    kept.removeIf([keep](const auto &e) { return !keep(*e); });
    // Equal times keep their key order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) {
        // Descending: the largest last-used time comes first.
        return a->lastUsedMsEpoch > b->lastUsedMsEpoch;
    });
    QList<Location> locations;
    locations.reserve(kept.size());
    for (const auto &e : kept)
        locations.append(e->toModel());
    return locations;
}

QCoro::Task<> LocationRepository::saveAll(const QList<Location> &locations) {
    // Ids of the passed locations. A hidden record with one of these ids gives way to the passed
    // version instead of being stored twice.
    QSet<qint64> ids;
    for (const Location &location : locations)
        ids.insert(location.id);
    // The callers hold the visible locations only; the cloud locations a
    // logout hid must survive for the next sign-in.
    QList<std::shared_ptr<LocationEntity>> hidden;
    for (const auto &e : entities()) {
        // Only hidden records with cloud options are kept. Hidden local records and visible
        // records missing from the list are dropped by the rewrite.
        if (e->hidden && e->cloudConnectionOptions && !ids.contains(e->id)) {
            // Adding the id here also keeps just the first of several hidden records that share
            // one id.
            ids.insert(e->id);
            hidden.append(e);
        }
    }
    // Thousands of functions make tens of thousands of small records: the
    // box builds them on its pool thread, from these copies.
    return m_box->replaceAllFrom([locations, hidden] {
        BoxEntries entries;
        entries.reserve(locations.size() + hidden.size());
        // Keys restart at 0. With 3 passed locations and 1 kept hidden record, they get keys 0, 1,
        // 2, and the hidden one gets 3.
        std::uint32_t key = 0;
        for (const Location &location : locations)
            entries.append({key++, LocationEntity::fromModel(location)});
        for (const auto &e : hidden)
            entries.append({key++, e});
        return entries;
    });
}

QList<Location> LocationRepository::getAllAndSortViaLastUsed(bool includeHidden) const {
    return sorted(includeHidden ? isAny : isVisible);
}

std::optional<Location> LocationRepository::getLastUsed() const {
    QList<std::shared_ptr<LocationEntity>> all = entities();
    std::shared_ptr<LocationEntity> last;
    for (const auto &e : all) {
        // Strict > means that on equal times the earliest record in key order wins.
        if (!e->hidden && (!last || e->lastUsedMsEpoch > last->lastUsedMsEpoch))
            last = e;
    }
    if (!last)
        return std::nullopt;
    return last->toModel();
}

QList<Location> LocationRepository::getAllCloudAndSortViaLastUsed() const {
    return sorted(isCloud);
}

QList<Location> LocationRepository::getAllLocalAndSortViaLastUsed() const {
    return sorted(isVisibleLocal);
}

QList<std::optional<int>> LocationRepository::getAllLocationIds() const {
    QList<std::optional<int>> ids;
    for (const auto &e : entities()) {
        if (e->hidden)
            continue;
        // None for a local-only location.
        if (e->cloudConnectionOptions)
            ids.append(int(e->cloudConnectionOptions->installationId));
        else
            ids.append(std::nullopt);
    }
    return ids;
}

// A position in value order, matched by id; this is what putAt and deleteAt take.
std::optional<qsizetype> LocationRepository::getLocationIndex(const Location &location) const {
    const QList<std::shared_ptr<LocationEntity>> all = entities();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i]->id == location.id)
            return i;
    }
    return std::nullopt;
}

std::optional<qsizetype>
LocationRepository::getLocationIndexByLocationId(int installationId) const {
    const QList<std::shared_ptr<LocationEntity>> all = entities();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i]->cloudConnectionOptions &&
            all[i]->cloudConnectionOptions->installationId == installationId)
            return i;
    }
    return std::nullopt;
}

QCoro::Task<> LocationRepository::deleteLocation(const Location &location) {
    if (const auto position = getLocationIndex(location))
        return m_box->deleteAt(*position);
    return repositorytasks::nothing();
}

QCoro::Task<> LocationRepository::saveAliasForLocation(const Location &location,
                                                       const QString &alias) {
    const auto position = getLocationIndex(location);
    // Renaming a location that is not stored is an error, unlike deleting one.
    if (!position)
        throw ArgumentError(QStringLiteral("location"),
                            QStringLiteral("no stored location has the id %1").arg(location.id));
    Location renamed = location;
    renamed.alias = alias;
    return m_box->putAt(*position, LocationEntity::fromModel(renamed));
}

QCoro::Task<> LocationRepository::makeLocationVisible(const Location &location) {
    // A location without cloud options searches for installation id 0, so it matches only a stored
    // cloud record with that id.
    const int installationId =
        location.cloudConnectionOptions ? location.cloudConnectionOptions->installationId : 0;
    const auto position = getLocationIndexByLocationId(installationId);
    if (!position)
        return repositorytasks::nothing();
    Location visible = location;
    visible.hidden = false;
    // Writes the caller's location with hidden cleared, so its other fields replace the stored
    // ones as well.
    return m_box->putAt(*position, LocationEntity::fromModel(visible));
}

QCoro::Task<> LocationRepository::logout() {
    BoxEntries changed;
    for (const auto &[key, value] : m_box->toMap()) {
        const auto e = value.toRecord<LocationEntity>();
        if (!e->cloudConnectionOptions)
            continue;
        // Each record is written back under its own key, so that two records
        // with one id cannot overwrite each other.
        auto hidden = std::make_shared<LocationEntity>(*e);
        hidden->hidden = true;
        hidden->cloudConnectionOptions =
            std::make_shared<CloudConnectionOptionsEntity>(*e->cloudConnectionOptions);
        // Only the channel id is dropped; the installation id stays for matching on the next
        // sign-in.
        hidden->cloudConnectionOptions->installationChannelId.reset();
        changed.append({key, std::move(hidden)});
    }
    // No cloud records: no write.
    if (changed.isEmpty())
        return repositorytasks::nothing();
    return m_box->putAll(std::move(changed));
}

QCoro::Task<> LocationRepository::clear() {
    return repositorytasks::outcomeOf(m_box->clear());
}
