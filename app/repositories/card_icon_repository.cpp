/*
 * Keeps one card icon per function id. Each lookup scans the box's values in order, decoding every
 * record. save replaces the matching record by position or appends a new one. Deletion collects
 * keys first and removes them in one batch.
 */
#include "repositories/card_icon_repository.h"

#include "persistence/records/simple_entities.h"
#include "repositories/repository_tasks.h"

#include <QSet>

CardIconRepository::CardIconRepository(std::shared_ptr<Box> box)
    : m_box(std::move(box)) {}

std::optional<QString> CardIconRepository::getCardIconStringByFunctionId(int functionId) const {
    for (const TypedValue &value : m_box->values()) {
        const auto icon = value.toRecord<CardIconEntity>();
        if (icon->functionId == functionId)
            return icon->iconSelection;
    }
    return std::nullopt;
}

std::optional<qsizetype> CardIconRepository::getCardIconIndexByFunctionId(int functionId) const {
    const TypedList values = m_box->values();
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i].toRecord<CardIconEntity>()->functionId == functionId)
            return i;
    }
    return std::nullopt;
}

QCoro::Task<> CardIconRepository::save(const CardIcon &cardIcon) {
    auto entity = CardIconEntity::create(cardIcon.functionId, cardIcon.iconSelection);
    // The position comes from the same scan and goes to putAt, which addresses by position, not by
    // key.
    if (const auto position = getCardIconIndexByFunctionId(cardIcon.functionId))
        return m_box->putAt(*position, std::move(entity));
    return repositorytasks::outcomeOf(m_box->add(std::move(entity)));
}

QCoro::Task<> CardIconRepository::deleteCardIconsForInstallation(const QList<int> &functionIds) {
    // A set, so each record's check is a hash lookup rather than a list scan.
    const QSet<int> ids(functionIds.cbegin(), functionIds.cend());
    QList<BoxKey> keys;
    // toMap pairs each record with its key, so the deletion targets keys, which differ from
    // positions after gaps.
    for (const auto &[key, value] : m_box->toMap()) {
        if (ids.contains(int(value.toRecord<CardIconEntity>()->functionId)))
            keys.append(key);
    }
    // Nothing matched: no write, and the task finishes at once.
    if (keys.isEmpty())
        return repositorytasks::nothing();
    return m_box->deleteAll(std::move(keys));
}
