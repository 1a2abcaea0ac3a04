#pragma once

// The stored locations. Lists come out most recently used first; hidden
// locations (cloud locations kept after a logout) are left out unless asked
// for. Positions are indexes in key order.

#include "models/location.h"
#include "persistence/box.h"

#include <QList>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class LocationEntity;

class LocationRepository {
public:
    explicit LocationRepository(std::shared_ptr<Box> box);

    // Replaces the whole box with `locations` under keys 0 to n - 1, followed
    // by the stored hidden cloud locations whose id is not among them, so
    // that a list of the visible locations does not lose them. The records
    // are in the box when the call returns; the replacement of the file is
    // all or nothing, and the task reports its outcome.
    QCoro::Task<> saveAll(const QList<Location> &locations);

    QList<Location> getAllAndSortViaLastUsed(bool includeHidden = false) const;
    // The most recently used visible location.
    std::optional<Location> getLastUsed() const;
    // Every location with cloud options, hidden ones included.
    QList<Location> getAllCloudAndSortViaLastUsed() const;
    // Every visible location with local options.
    QList<Location> getAllLocalAndSortViaLastUsed() const;
    // One entry per visible location, in key order: the cloud installation
    // id, or an empty optional where the location is local only.
    QList<std::optional<int>> getAllLocationIds() const;

    // The position of the first record with the location's id.
    std::optional<qsizetype> getLocationIndex(const Location &location) const;
    // The position of the first record whose cloud options have that installation id.
    std::optional<qsizetype> getLocationIndexByLocationId(int installationId) const;

    // Deletes the record of the location's id, when there is one.
    QCoro::Task<> deleteLocation(const Location &location);
    // Stores the location with `alias` in place of the record of its id.
    // Throws ArgumentError at once when the location is not stored.
    QCoro::Task<> saveAliasForLocation(const Location &location, const QString &alias);
    // Stores the location, not hidden, in place of the record with its cloud
    // installation id (0 without cloud options); nothing when there is none.
    QCoro::Task<> makeLocationVisible(const Location &location);
    // Hides every stored cloud location and forgets its installation
    // channel; local locations stay as they are. The records are changed
    // when the call returns; the task reports the write.
    QCoro::Task<> logout();
    QCoro::Task<> clear();

    const std::shared_ptr<Box> &box() const noexcept { return m_box; }

private:
    QList<std::shared_ptr<LocationEntity>> entities() const;
    QList<Location> sorted(bool (*keep)(const LocationEntity &)) const;

    std::shared_ptr<Box> m_box;
};
