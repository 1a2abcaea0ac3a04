#include "repositories/status_messages_repository.h"

#include "persistence/records/simple_entities.h"
#include "repositories/repository_tasks.h"

namespace {

QStringList storedIds(const Box &box) {
    QStringList ids;
    for (const TypedValue &value : box.values())
        ids.append(value.toRecord<StatusMessageEntity>()->id);
    return ids;
}

// Holds its own copies: the repository may be gone when the answer arrives.
QCoro::Task<QList<StatusMessage>> download(std::shared_ptr<Box> box, StatusMessageFeed feed) {
    const HttpResponse response = co_await feed.fetch();
    // Read now, so that ids recorded while the request ran count as seen.
    co_return StatusMessageFeed::parse(response, storedIds(*box));
}

} // namespace

StatusMessagesRepository::StatusMessagesRepository(std::shared_ptr<Box> box, StatusMessageFeed feed)
    : m_box(std::move(box))
    , m_feed(std::move(feed)) {}

QCoro::Task<QList<StatusMessage>> StatusMessagesRepository::getMessagesFromS3() const {
    return download(m_box, m_feed);
}

QStringList StatusMessagesRepository::getAllIds() const {
    return storedIds(*m_box);
}

QCoro::Task<> StatusMessagesRepository::clear() {
    return repositorytasks::outcomeOf(m_box->clear());
}
