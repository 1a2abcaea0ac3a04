#pragma once

// The maker's status messages and the ids of those already shown here. The
// box holds one StatusMessageEntity per shown message, under auto-increment
// keys, in the order shown; the main shell adds them to box() itself.

#include "models/status_message.h"
#include "persistence/box.h"
#include "repositories/status_message_feed.h"

#include <QList>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <memory>

class StatusMessagesRepository {
public:
    StatusMessagesRepository(std::shared_ptr<Box> box,
                             StatusMessageFeed feed = StatusMessageFeed());

    // Downloads the feed; each message is marked seen when its id was stored
    // by the time the answer arrived. Throws StatusMessageFeedException for
    // an answer other than 200, HttpException for a transport failure and
    // JsonTypeError for a document of the wrong shape.
    QCoro::Task<QList<StatusMessage>> getMessagesFromS3() const;
    // The stored ids, in key order.
    QStringList getAllIds() const;
    QCoro::Task<> clear();

    const std::shared_ptr<Box> &box() const noexcept { return m_box; }

private:
    std::shared_ptr<Box> m_box;
    StatusMessageFeed m_feed;
};
