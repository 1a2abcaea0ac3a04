#pragma once

// The card icons the user chose, one record per function id, under
// auto-increment keys. Deletions leave gaps, so positions and keys differ.

#include "models/card_icon.h"
#include "persistence/box.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class CardIconRepository {
public:
    explicit CardIconRepository(std::shared_ptr<Box> box);

    // The chosen icon of the function, from its first record in key order.
    std::optional<QString> getCardIconStringByFunctionId(int functionId) const;
    // The position of that record.
    std::optional<qsizetype> getCardIconIndexByFunctionId(int functionId) const;
    // Replaces the function's record in place, or adds one under the next key.
    QCoro::Task<> save(const CardIcon &cardIcon);
    // Deletes every record of these functions as one batch; in effect when
    // the call returns, the task reports the write.
    QCoro::Task<> deleteCardIconsForInstallation(const QList<int> &functionIds);

    const std::shared_ptr<Box> &box() const noexcept { return m_box; }

private:
    std::shared_ptr<Box> m_box;
};
