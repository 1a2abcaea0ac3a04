/*
 * Finds, reads and writes remembered codes by location id; every lookup scans the box's values in
 * order and matches the stored id text, and save relies on that scan to replace a record in place
 * rather than add a second.
 */
#include "repositories/pincodes_repository.h"

#include "exceptions/argument_error.h"
#include "persistence/records/simple_entities.h"
#include "repositories/repository_tasks.h"

PincodesRepository::PincodesRepository(std::shared_ptr<Box> box)
    : m_box(std::move(box)) {}

// The number is turned into its decimal text, so 42 matches only a record whose locationId is
// exactly "42"; the first match wins.
std::optional<qsizetype> PincodesRepository::getPincodeIndexByLocationId(qint64 locationId) const {
    const QString id = QString::number(locationId);
    const TypedList values = m_box->values();
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i].toRecord<SavedPincodeEntiy>()->locationId == id)
            return i;
    }
    return std::nullopt;
}

std::optional<SavedPincode> PincodesRepository::get(qint64 locationId) const {
    const auto position = getPincodeIndexByLocationId(locationId);
    if (!position)
        return std::nullopt;
    // The position comes from a separate read of the values, so a read at that position can still
    // fall out of range; that case counts as no code.
    try {
        return m_box->getAt(*position).toRecord<SavedPincodeEntiy>()->toModel();
    } catch (const StoreRangeError &) {
        return std::nullopt;
    }
}

bool PincodesRepository::hasSavedPincode(qint64 locationId, const QString &hash) const {
    const auto saved = get(locationId);
    return saved && saved->hash == hash;
}

QCoro::Task<> PincodesRepository::save(const SavedPincode &savedPincode) {
    bool ok = false;
    // The id must parse as a decimal integer, because lookups go by the number's decimal text.
    const qint64 locationId = savedPincode.locationId.toLongLong(&ok);
    if (!ok)
        throw ArgumentError(QStringLiteral("savedPincode"),
                            QStringLiteral("the location id is not a decimal integer"));
    auto entity = SavedPincodeEntiy::create(savedPincode.hash, savedPincode.locationId);
    // An existing record is overwritten at its position, which keeps keys equal to positions;
    // otherwise the record is appended and the key add yields is dropped.
    if (const auto position = getPincodeIndexByLocationId(locationId))
        return m_box->putAt(*position, std::move(entity));
    return repositorytasks::outcomeOf(m_box->add(std::move(entity)));
}
