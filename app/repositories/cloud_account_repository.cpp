/*
 * Converts stored CloudAccountEntity records to CloudAccount models and back. getAll decodes every
 * record in key order, and getActive takes the first one marked active. save always adds, so
 * saving the same account twice stores two records.
 */
#include "repositories/cloud_account_repository.h"

#include "persistence/records/cloud_account_entity.h"
#include "repositories/repository_tasks.h"

CloudAccountRepository::CloudAccountRepository(std::shared_ptr<Box> box)
    : m_box(std::move(box)) {}

QList<CloudAccount> CloudAccountRepository::getAll() const {
    QList<CloudAccount> accounts;
    for (const TypedValue &value : m_box->values())
        accounts.append(value.toRecord<CloudAccountEntity>()->toModel());
    return accounts;
}

std::optional<CloudAccount> CloudAccountRepository::getActive() const {
    for (const CloudAccount &account : getAll()) {
        if (account.active)
            return account;
    }
    return std::nullopt;
}

QCoro::Task<> CloudAccountRepository::save(const CloudAccount &account) {
    // Never replaces: there is no lookup by id before adding.
    return repositorytasks::outcomeOf(m_box->add(CloudAccountEntity::fromModel(account)));
}

QCoro::Task<> CloudAccountRepository::clear() {
    return repositorytasks::outcomeOf(m_box->clear());
}
