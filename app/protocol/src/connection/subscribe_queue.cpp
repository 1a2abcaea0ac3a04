/*
 * Keeps the functions in one list, with their function ids and address ids in parallel lists, and
 * queues positions into it, ordered by the sort helpers below. Each processQueue step takes the
 * head and drops every queued position sharing its address. It then adds the function to pending
 * and emits a subscribe event. subscriptionSent restarts the one-shot pacing timer, which runs the
 * next step. When the queue is empty the response timer starts, and when it fires every
 * still-pending function is reported without a report.
 */
#include "protocol/src/connection/subscribe_queue.h"

#include "protocol/src/models/reports/report_factory.h"
#include "protocol/src/utils/byte_reader.h"
#include "protocol/src/utils/group_by.h"
#include "utils/guarded.h"
#include "utils/log_categories.h"

#include <QDebug>
#include <QHash>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// What the sort rules read of a list of functions: the functions and, at
// the same positions, their ids.
struct SortInput {
    const QList<VexoFunction> &functions;
    const QList<int> &ids;
};

// The positions whose function passes `first`, in their given order, then
// the others.
template<typename Predicate>
std::pair<QList<qsizetype>, QList<qsizetype>> split(const QList<qsizetype> &positions,
                                                    Predicate first) {
    std::pair<QList<qsizetype>, QList<qsizetype>> parts;
    for (qsizetype position : positions)
        (first(position) ? parts.first : parts.second).append(position);
    return parts;
}

// Favourites come first, in the order of their first mention, then the rest in their incoming
// order. For example, favourites {5, 2, 5} give 5 rank 0 and 2 rank 1, so positions holding ids 2,
// 9, 5 come out as 5, 2, 9.
QList<qsizetype> sortBy(const SortInput &input, const QList<qsizetype> &positions,
                        const ConnectionSubscribeSortViaFavorites &option) {
    // A function's place among the favourites; the first mention counts.
    QHash<int, qsizetype> rank;
    rank.reserve(option.favorites.size());
    for (qsizetype i = 0; i < option.favorites.size(); ++i) {
        // Skipping ids already ranked keeps the earliest index, so a repeated favourite never
        // moves a function back.
        if (!rank.contains(option.favorites[i]))
            rank.insert(option.favorites[i], i);
    }
    auto [favourites, others] =
        split(positions, [&](qsizetype p) { return rank.contains(input.ids[p]); });
    // Stable, so positions with equal rank keep their queue order.
    std::stable_sort(favourites.begin(), favourites.end(), [&](qsizetype a, qsizetype b) {
        return rank.value(input.ids[a]) < rank.value(input.ids[b]);
    });
    return favourites + others;
}

// The opened room's functions come first, ordered by categoryOrder of their category with ties
// left in place; the others follow unchanged.
QList<qsizetype> sortBy(const SortInput &input, const QList<qsizetype> &positions,
                        const ConnectionSubscribeSortViaRoom &option) {
    auto [inRoom, others] =
        split(positions, [&](qsizetype p) { return input.functions[p].room == option.room; });
    std::stable_sort(inRoom.begin(), inRoom.end(), [&](qsizetype a, qsizetype b) {
        return categoryOrder(input.functions[a].category()) <
               categoryOrder(input.functions[b].category());
    });
    return inRoom + others;
}

// Functions of the chosen category come first, gathered room by room in the order groupBy yields
// the rooms; all other positions follow in their incoming order.
QList<qsizetype> sortBy(const SortInput &input, const QList<qsizetype> &positions,
                        const ConnectionSubscribeSortViaCategory &option) {
    const auto [inCategory, others] = split(
        positions, [&](qsizetype p) { return input.functions[p].category() == option.category; });
    QList<qsizetype> sorted;
    sorted.reserve(positions.size());
    for (const auto &[room, members] :
         groupBy(inCategory, [&](qsizetype p) { return input.functions[p].room; }))
        sorted += members;
    return sorted + others;
}

// Only the last option counts; without options the order stays.
QList<qsizetype> sortPositions(const SortInput &input, QList<qsizetype> positions,
                               const QList<ConnectionSubscribeSortOption> &sortOptions) {
    if (sortOptions.isEmpty())
        return positions;
    // std::visit calls the sortBy overload matching the option's held type.
    return std::visit([&](const auto &option) { return sortBy(input, positions, option); },
                      sortOptions.last());
}

// The positions 0 to count - 1 in order, e.g. 3 gives {0, 1, 2}: the unsorted queue.
QList<qsizetype> allPositions(qsizetype count) {
    QList<qsizetype> positions(count);
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    return positions;
}

// The ids at the same positions as the functions, read once, so the comparators index a list
// instead of calling id() on every comparison.
QList<int> functionIds(const QList<VexoFunction> &functions) {
    QList<int> ids;
    ids.reserve(functions.size());
    for (const VexoFunction &function : functions)
        ids.append(function.id());
    return ids;
}

} // namespace

// The delay starts as the local one until setup chooses between local and cloud.
SubscribeQueue::SubscribeQueue(ConnectionEventSink sink, Timing timing, QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
    , m_timing(timing)
    , m_subscribeDelay(timing.localDelay) {
    // Both timers are one-shot and precise. Each pacing gap is started on purpose by
    // subscriptionSent, and the default gaps are only 10 or 20 ms.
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

// Rebuilds both id lists from the new functions, so m_functionIds and m_addressIds always index
// like m_allFunctions. It then refills the queue with every position, sorted by the new options.
void SubscribeQueue::setup(QList<VexoFunction> functions, bool cloud,
                           QList<ConnectionSubscribeSortOption> sortOptions) {
    m_sortOptions = std::move(sortOptions);
    m_allFunctions = std::move(functions);
    m_functionIds = functionIds(m_allFunctions);
    m_addressIds.clear();
    m_addressIds.reserve(m_allFunctions.size());
    for (const VexoFunction &function : std::as_const(m_allFunctions))
        m_addressIds.append(function.address.id());
    m_isSetup = true;
    // With default timing this is 20 ms for a cloud connection and 10 ms for a local one.
    m_subscribeDelay = cloud ? m_timing.cloudDelay : m_timing.localDelay;
    refill();
}

void SubscribeQueue::reset() {
    // The timers stop first, so no step or timeout runs on the cleared state. Clearing
    // m_awaitingSent makes a late subscriptionSent from the old connection a no-op.
    cancelTimers();
    m_awaitingSent.reset();
    m_pending.clear();
    if (m_isSetup)
        refill();
    else
        setQueue({});
}

// Always sorts from every position in list order, so a refill does not depend on what the queue
// held before.
void SubscribeQueue::refill() {
    setQueue(sortPositions({m_allFunctions, m_functionIds}, allPositions(m_allFunctions.size()),
                           m_sortOptions));
}

// Every change to m_queue drops the cached function list, so queue() rebuilds it.
void SubscribeQueue::setQueue(QList<qsizetype> positions) {
    m_queue = std::move(positions);
    m_queueView.reset();
}

const QList<VexoFunction> &SubscribeQueue::queue() const {
    // Built lazily from the positions and cached; the returned reference lasts until the queue
    // changes.
    if (!m_queueView) {
        QList<VexoFunction> functions;
        functions.reserve(m_queue.size());
        for (qsizetype position : m_queue)
            functions.append(m_allFunctions[position]);
        m_queueView = std::move(functions);
    }
    return *m_queueView;
}

void SubscribeQueue::processQueue() {
    // One pacing chain at a time, whoever asks for the step.
    m_pacing.stop();
    if (!m_queue.isEmpty()) {
        const VexoFunction &function = m_allFunctions[m_queue.first()];
        const int addressId = m_addressIds[m_queue.first()];
        // Goes into pending before its position leaves the queue, so it is never in neither.
        m_pending.append(function);
        // One subscription an address, whatever rooms list it.
        m_queue.removeIf([&](qsizetype position) { return m_addressIds[position] == addressId; });
        m_queueView.reset();
        // Before the event: the sink may report the send at once.
        m_awaitingSent = function.address;
        m_sink(ConnectionSubscribeToFunctionRequested{function});
    } else if (!m_pending.isEmpty()) {
        m_responseLimit.start(m_timing.maxResponseTime);
    }
}

void SubscribeQueue::subscriptionSent(const VexoAddress &address) {
    // Only the last step's address counts, compared by id. A repeated or stale report finds
    // m_awaitingSent empty or different, so each step starts the pacing timer at most once.
    if (!m_awaitingSent || m_awaitingSent->id() != address.id())
        return;
    m_awaitingSent.reset();
    m_pacing.start(m_subscribeDelay);
}

void SubscribeQueue::handleReportReceived(const VexoAddress &address) {
    const int addressId = address.id();
    // Removes every pending function whose address id matches; an address with nothing pending
    // changes nothing.
    m_pending.removeIf(
        [addressId](const VexoFunction &function) { return function.address.id() == addressId; });
}

void SubscribeQueue::changePriority(const ConnectionSubscribeSortOption &option) {
    // Keeps only this option, so a later reset or refill sorts by it as well, and re-sorts just
    // the positions still queued.
    m_sortOptions = {option};
    setQueue(sortPositions({m_allFunctions, m_functionIds}, m_queue, m_sortOptions));
}

QList<VexoFunction>
SubscribeQueue::sortFunctions(QList<VexoFunction> functions,
                              const QList<ConnectionSubscribeSortOption> &sortOptions) {
    // Uses its own copy and ids with the same position sort as the queue, so the result matches
    // the order the queue would use for these functions.
    const QList<int> ids = functionIds(functions);
    QList<VexoFunction> sorted;
    sorted.reserve(functions.size());
    for (qsizetype position :
         sortPositions({functions, ids}, allPositions(functions.size()), sortOptions))
        sorted.append(functions[position]);
    return sorted;
}

// Every function still pending counts as answered without a report: the bloc
// removes it from pending when it handles the event. This is not an error of
// the connection, so it is only noted.
void SubscribeQueue::handleMaxResponseTimeElapsed() {
    if (m_pending.isEmpty())
        return;
    // Copied first, because the sink may remove entries from m_pending while it handles each
    // event.
    const QList<VexoFunction> timedOut = m_pending;
    for (const VexoFunction &function : timedOut) {
        // Status 256 has no report body, so no report class accepts it.
        std::shared_ptr<const Report> report;
        // Any exception from the factory leaves report empty, and the event still goes out with
        // the address.
        try {
            ByteReader noBody{QByteArrayView()};
            report = ReportFactory::read(function.address, 256, noBody);
        } catch (...) {
        }
        m_sink(ConnectionReportReceived{std::move(report), function.address});
    }
    // Logged at info level with the count and the limit, e.g. 3 functions within 5000 ms.
    qCInfo(lcConnection).noquote()
        << "SubscribeRequestTimedOutException:" << timedOut.size()
        << "subscribed functions sent no report within" << m_timing.maxResponseTime.count() << "ms";
}

void SubscribeQueue::cancelTimers() {
    // Stopping a timer that is not running does nothing, so this may be called at any time.
    m_pacing.stop();
    m_responseLimit.stop();
}
