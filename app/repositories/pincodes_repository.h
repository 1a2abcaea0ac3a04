#pragma once

// Remembered installation codes, at most one per location. Records are added
// or replaced in place, never deleted, so keys equal positions.

#include "models/saved_pincode.h"
#include "persistence/box.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class PincodesRepository {
public:
    explicit PincodesRepository(std::shared_ptr<Box> box);

    // The position of the record of that location id.
    std::optional<qsizetype> getPincodeIndexByLocationId(qint64 locationId) const;
    std::optional<SavedPincode> get(qint64 locationId) const;
    // A code is remembered for the location and its hash is `hash`.
    bool hasSavedPincode(qint64 locationId, const QString &hash) const;
    // Replaces the location's record, or adds one. ArgumentError at once when
    // the location id is not a decimal integer.
    QCoro::Task<> save(const SavedPincode &savedPincode);

    const std::shared_ptr<Box> &box() const noexcept { return m_box; }

private:
    std::shared_ptr<Box> m_box;
};
