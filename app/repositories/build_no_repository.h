#pragma once

// The last build number seen, a bare integer at key 0.

#include "persistence/box.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class BuildNoRepository {
public:
    explicit BuildNoRepository(std::shared_ptr<Box> box);

    // The integer at position 0; none when the box is empty.
    std::optional<qint64> get() const;
    QCoro::Task<> save(qint64 buildNo);
    QCoro::Task<> clear();

    const std::shared_ptr<Box> &box() const noexcept { return m_box; }

private:
    std::shared_ptr<Box> m_box;
};
