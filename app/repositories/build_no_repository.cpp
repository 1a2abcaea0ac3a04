/*
 * Keeps a single build number as the value at key 0 of its box.
 */
#include "repositories/build_no_repository.h"

#include "repositories/repository_tasks.h"

BuildNoRepository::BuildNoRepository(std::shared_ptr<Box> box)
    : m_box(std::move(box)) {}

std::optional<qint64> BuildNoRepository::get() const {
    if (m_box->length() == 0)
        return std::nullopt;
    // Position 0, which is key 0 when save is the only writer.
    return m_box->getAt(0).toInteger();
}

QCoro::Task<> BuildNoRepository::save(qint64 buildNo) {
    return m_box->put(0, buildNo);
}

QCoro::Task<> BuildNoRepository::clear() {
    return repositorytasks::outcomeOf(m_box->clear());
}
