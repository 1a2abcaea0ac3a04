#include "protocol/src/connection/subscribe_queue.h"

#include "protocol/src/models/reports/report_factory.h"
#include "protocol/src/utils/byte_reader.h"
#include "protocol/src/utils/group_by.h"
#include "utils/guarded.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// The room order puts what a room screen shows at the top first.
int categoryRank(FunctionCategory category) {
    switch (category) {
    case FunctionCategory::LIGHTS:
        return 1;
    case FunctionCategory::DEVICES:
        return 2;
    case FunctionCategory::MOODS:
        return 3;
    case FunctionCategory::MOTORS:
        return 4;
    case FunctionCategory::THERMOSTAT:
        return 5;
    case FunctionCategory::AUDIO:
        return 6;
    case FunctionCategory::SENSORS:
        return 7;
    case FunctionCategory::CAMERA:
        return 8;
    case FunctionCategory::CLOCK:
        return 9;
    case FunctionCategory::ENERGY:
        return 10;
    case FunctionCategory::CONTROL:
        return 11;
    case FunctionCategory::ALL:
        return 12;
    case FunctionCategory::UNKNOWN:
        break;
    }
    return 13;
}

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
                         return categoryRank(a.category()) < categoryRank(b.category());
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
    , m_subscribeDelay(timing.localDelay) {}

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
    m_pending.clear();
    m_queue = m_isSetup && !m_allFunctions.isEmpty() ? sortFunctions(m_allFunctions, m_sortOptions)
                                                     : QList<VexoFunction>();
}

void SubscribeQueue::processQueue() {
    step(Clock::now());
}

// `due` is when this step was meant to run. The next one is scheduled from
// there rather than from now, so the event loop's latency does not add up
// over hundreds of subscriptions; after a longer stall the schedule restarts
// from now instead of catching up in a burst.
void SubscribeQueue::step(Clock::time_point due) {
    if (!m_queue.isEmpty()) {
        const VexoFunction function = m_queue.first();
        const int addressId = function.address.id();
        m_pending.append(function);
        m_queue.removeIf(
            [addressId](const VexoFunction &queued) { return queued.address.id() == addressId; });

        const Clock::time_point now = Clock::now();
        const Clock::time_point next =
            now - due > m_subscribeDelay ? now + m_subscribeDelay : due + m_subscribeDelay;
        startTimer(next, [this, next] { step(next); });

        m_sink(ConnectionSubscribeToFunctionRequested{function});
    } else if (!m_pending.isEmpty()) {
        startTimer(Clock::now() + m_timing.maxResponseTime,
                   [this] { handleMaxResponseTimeElapsed(); });
    }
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

void SubscribeQueue::startTimer(Clock::time_point due, std::function<void()> callback) {
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    const auto interval = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
    timer->setInterval(std::max(interval, std::chrono::milliseconds::zero()));
    connect(timer, &QTimer::timeout, this, [this, timer, callback = std::move(callback)] {
        m_timers.removeOne(timer);
        timer->deleteLater();
        guarded::run("SubscribeQueue timer", callback);
    });
    m_timers.append(timer);
    timer->start();
}

void SubscribeQueue::cancelTimers() {
    for (QTimer *timer : std::as_const(m_timers)) {
        timer->stop();
        timer->deleteLater();
    }
    m_timers.clear();
}
