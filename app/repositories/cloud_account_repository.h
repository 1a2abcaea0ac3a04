#pragma once

// The cloud accounts linked to this computer, under auto-increment keys.

#include "models/cloud_account.h"
#include "persistence/box.h"

#include <QList>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class CloudAccountRepository {
public:
    explicit CloudAccountRepository(std::shared_ptr<Box> box);

    // In key order.
    QList<CloudAccount> getAll() const;
    // The first active account.
    std::optional<CloudAccount> getActive() const;
    // Adds the account under the next key.
    QCoro::Task<> save(const CloudAccount &account);
    QCoro::Task<> clear();

    const std::shared_ptr<Box> &box() const noexcept { return m_box; }

private:
    std::shared_ptr<Box> m_box;
};
