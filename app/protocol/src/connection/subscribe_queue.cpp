#include "protocol/src/connection/subscribe_queue.h"

#include "protocol/src/models/reports/report_factory.h"
#include "protocol/src/utils/byte_reader.h"
#include "protocol/src/utils/group_by.h"
#include "utils/guarded.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace {

// The functions that pass `first`, in their given order, then the others.
template<typename Predicate>
std::pair<QList<VexoFunction>, QList<VexoFunction>> split(const QList<VexoFunction> &functions,
                                                          Predicate first) {
    std::pair<QList<VexoFunction>, QList<VexoFunction>> parts;
    for (const VexoFunction &function : functions)
        (first(function) ? parts.first : parts.second).append(function);
    return parts;
}

QList<VexoFunction> sortBy(const QList<VexoFunction> &functions,
                           const ConnectionSubscribeSortViaFavorites &option) {
    auto [favourites, others] = split(functions, [&](const VexoFunction &function) {
        return option.favorites.contains(function.id());
    });
    std::stable_sort(favourites.begin(), favourites.end(),
                     [&](const VexoFunction &a, const VexoFunction &b) {
                         return option.favorites.indexOf(a.id()) < option.favorites.indexOf(b.id());
                     });
    return favourites + others;
}

QList<VexoFunction> sortBy(const QList<VexoFunction> &functions,
                           const ConnectionSubscribeSortViaRoom &option) {
    auto [inRoom, others] = split(
        functions, [&](const VexoFunction &function) { return function.room == option.room; });
    std::stable_sort(inRoom.begin(), inRoom.end(),
                     [](const VexoFunction &a, const VexoFunction &b) {
                         return categoryOrder(a.category()) < categoryOrder(b.category());
                     });
    return inRoom + others;
}

QList<VexoFunction> sortBy(const QList<VexoFunction> &functions,
                           const ConnectionSubscribeSortViaCategory &option) {
    const auto [inCategory, others] = split(functions, [&](const VexoFunction &function) {
        return function.category() == option.category;
    });
    QList<VexoFunction> sorted;
    sorted.reserve(functions.size());
    for (const auto &[room, members] : groupBy(inCategory, &VexoFunction::room))
        sorted += members;
    return sorted + others;
}

} // namespace

SubscribeQueue::SubscribeQueue(ConnectionEventSink sink, Timing timing, QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
    , m_timing(timing)
    , m_subscribeDelay(timing.localDelay) {
    for (QTimer *timer : {&m_pacing, &m_responseLimit}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(&m_pacing, &QTimer::timeout, this,
            [this] { guarded::run("SubscribeQueue timer", [this] { processQueue(); }); });
    connect(&m_responseLimit, &QTimer::timeout, this, [this] {
        guarded::run("SubscribeQueue timer", [this] { handleMaxResponseTimeElapsed(); });
    });
}

SubscribeQueue::~SubscribeQueue() = default;

void SubscribeQueue::setup(QList<VexoFunction> functions, bool cloud,
                           QList<ConnectionSubscribeSortOption> sortOptions) {
    m_sortOptions = std::move(sortOptions);
    m_allFunctions = std::move(functions);
    m_isSetup = true;
    m_subscribeDelay = cloud ? m_timing.cloudDelay : m_timing.localDelay;
    m_queue = sortFunctions(m_allFunctions, m_sortOptions);
}

void SubscribeQueue::reset() {
    cancelTimers();
    m_awaitingSent.reset();
    m_pending.clear();
    m_queue = m_isSetup && !m_allFunctions.isEmpty() ? sortFunctions(m_allFunctions, m_sortOptions)
                                                     : QList<VexoFunction>();
}

void SubscribeQueue::processQueue() {
    // One pacing chain at a time, whoever asks for the step.
    m_pacing.stop();
    if (!m_queue.isEmpty()) {
        const VexoFunction function = m_queue.first();
        const int addressId = function.address.id();
        m_pending.append(function);
        m_queue.removeIf(
            [addressId](const VexoFunction &queued) { return queued.address.id() == addressId; });
        // Before the event: the sink may report the send at once.
        m_awaitingSent = function.address;
        m_sink(ConnectionSubscribeToFunctionRequested{function});
    } else if (!m_pending.isEmpty()) {
        m_responseLimit.start(m_timing.maxResponseTime);
    }
}

void SubscribeQueue::subscriptionSent(const VexoAddress &address) {
    if (!m_awaitingSent || m_awaitingSent->id() != address.id())
        return;
    m_awaitingSent.reset();
    m_pacing.start(m_subscribeDelay);
}

void SubscribeQueue::handleReportReceived(const VexoAddress &address) {
    const int addressId = address.id();
    m_pending.removeIf(
        [addressId](const VexoFunction &function) { return function.address.id() == addressId; });
}

void SubscribeQueue::changePriority(const ConnectionSubscribeSortOption &option) {
    m_sortOptions = {option};
    m_queue = sortFunctions(m_queue, m_sortOptions);
}

QList<VexoFunction>
SubscribeQueue::sortFunctions(QList<VexoFunction> functions,
                              const QList<ConnectionSubscribeSortOption> &sortOptions) {
    if (sortOptions.isEmpty())
        return functions;
    return std::visit([&](const auto &option) { return sortBy(functions, option); },
                      sortOptions.last());
}

// Every function still pending counts as answered without a report: the bloc
// removes it from pending when it handles the event. This is not an error of
// the connection, so it is only noted.
void SubscribeQueue::handleMaxResponseTimeElapsed() {
    if (m_pending.isEmpty())
        return;
    const QList<VexoFunction> timedOut = m_pending;
    for (const VexoFunction &function : timedOut) {
        // Status 256 has no report body, so no report class accepts it.
        std::shared_ptr<const Report> report;
        try {
            ByteReader noBody{QByteArrayView()};
            report = ReportFactory::read(function.address, 256, noBody);
        } catch (...) {
        }
        m_sink(ConnectionReportReceived{std::move(report), function.address});
    }
    qInfo().noquote() << "SubscribeRequestTimedOutException:" << timedOut.size()
                      << "subscribed functions sent no report within"
                      << m_timing.maxResponseTime.count() << "ms";
}

void SubscribeQueue::cancelTimers() {
    m_pacing.stop();
    m_responseLimit.stop();
}
