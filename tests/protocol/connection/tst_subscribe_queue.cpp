/*
 * Exercises SubscribeQueue: how it orders functions by favourites, room or category, how it paces
 * subscriptions, how it tracks functions still waiting for an answer and how it gives up on silent
 * ones. A Recorder takes the place of the event sink. It logs every event, tells the queue when
 * each subscription has gone out and hands report events back through the event loop. Most tests
 * pick Timing values so that either the test calls processQueue for every step or the queue runs
 * itself with short delays; the last two use the real default timings. Functions come from a fixed
 * catalogue keyed by name, each on its own load.
 */
#include "protocol/src/connection/subscribe_queue.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

// Lets a list of sort options travel through a data column.
Q_DECLARE_METATYPE(QList<ConnectionSubscribeSortOption>)

namespace {

// Every function built here sits on central unit 1, and the load is what keeps addresses apart.
VexoFunction queueFunction(const QString &name, const QString &room, FunctionCategory category,
                           int load, int type = 1) {
    VexoFunction f;
    f.name = name;
    f.room = room;
    f.vexoFunctionCategory = category;
    f.address = VexoAddress{1, type, load};
    return f;
}

// The functions the sort cases refer to by name.
const QHash<QString, VexoFunction> &catalogue() {
    // Built once on first use; the loads 1..9 give nine distinct addresses.
    static const QHash<QString, VexoFunction> functions = [] {
        QHash<QString, VexoFunction> all;
        const QList<VexoFunction> list{
            queueFunction("hallLight", "Hall", FunctionCategory::LIGHTS, 1),
            queueFunction("kitchenSensor", "Kitchen", FunctionCategory::SENSORS, 2),
            queueFunction("kitchenLight", "Kitchen", FunctionCategory::LIGHTS, 3),
            queueFunction("hallMotor", "Hall", FunctionCategory::MOTORS, 4),
            queueFunction("kitchenMotor", "Kitchen", FunctionCategory::MOTORS, 5),
            queueFunction("atticLight", "Attic", FunctionCategory::LIGHTS, 6),
            queueFunction("kitchenLight2", "Kitchen", FunctionCategory::LIGHTS, 7),
            queueFunction("hallLight2", "Hall", FunctionCategory::LIGHTS, 8),
        };
        for (const VexoFunction &f : list)
            all.insert(f.name, f);
        // Its icon says ENERGY, its category number (2) says LIGHTS.
        VexoFunction plug = queueFunction("kitchenPlug", "Kitchen", FunctionCategory::ENERGY, 9);
        // The category number 2 makes the sort treat the plug as a light, as the room and category
        // rows check.
        plug.categoryNumber = 2;
        all.insert(plug.name, plug);
        return all;
    }();
    return functions;
}

// A name the catalogue lacks yields a default-constructed function, since QHash::value returns
// one.
QList<VexoFunction> functions(const QStringList &names) {
    QList<VexoFunction> list;
    for (const QString &name : names)
        list.append(catalogue().value(name));
    return list;
}

QStringList names(const QList<VexoFunction> &list) {
    QStringList result;
    for (const VexoFunction &f : list)
        result.append(f.name);
    return result;
}

// Favourites are function ids, not names; extraIds adds ids that match no catalogue function.
ConnectionSubscribeSortOption favourites(const QStringList &favouriteNames,
                                         const QList<int> &extraIds = {}) {
    ConnectionSubscribeSortViaFavorites option;
    for (const QString &name : favouriteNames)
        option.favorites.append(catalogue().value(name).id());
    option.favorites += extraIds;
    return option;
}

ConnectionSubscribeSortOption room(const QString &name) {
    return ConnectionSubscribeSortViaRoom{name};
}

ConnectionSubscribeSortOption category(FunctionCategory category) {
    return ConnectionSubscribeSortViaCategory{category};
}

// Stands in for ConnectionBloc: records what the queue adds, says when each
// subscription has gone out (at once, or `sentAfter` later as when a busy
// event loop holds the send back), and, like the bloc, hands report events
// back to the queue in a later turn of the loop.
struct Recorder {
    // Every event the queue emitted, in the order they came.
    QList<ConnectionEvent> events;
    // Nanoseconds since the Recorder was built, one entry for each subscription and for each
    // report event.
    QList<qint64> subscribedAtNs;
    QList<qint64> reportedAtNs;
    QElapsedTimer clock;
    // While null, the queue is never told that a subscription has gone out and never gets reports
    // back, so only the test moves it along.
    SubscribeQueue *queue = nullptr;
    // When set, each subscription is answered with a report as soon as it has gone out.
    bool answerSubscriptions = false;
    // Unset means each send is confirmed inside the same call; set means it is confirmed that long
    // afterwards on a precise timer.
    std::optional<std::chrono::milliseconds> sentAfter;
    // Queued with zero delay, so it runs after record has appended the event and sees it in
    // events.
    std::function<void()> onSubscribed;

    Recorder() { clock.start(); }

    ConnectionEventSink sink() {
        return [this](ConnectionEvent event) { record(std::move(event)); };
    }

    void record(ConnectionEvent event) {
        // The time is stamped first, so the later steps add no delay to the measured moment of the
        // subscription.
        if (const auto *subscribe = std::get_if<ConnectionSubscribeToFunctionRequested>(&event)) {
            subscribedAtNs.append(clock.nsecsElapsed());
            if (onSubscribed)
                QTimer::singleShot(0, onSubscribed);
            reportSent(subscribe->function.address);
            if (answerSubscriptions)
                answerLater(subscribe->function.address);
        } else if (const auto *report = std::get_if<ConnectionReportReceived>(&event)) {
            reportedAtNs.append(clock.nsecsElapsed());
            answerLater(report->address);
        }
        // The event is appended last, so anything the queue does synchronously from
        // subscriptionSent runs before it is in the list.
        events.append(std::move(event));
    }

    void reportSent(const VexoAddress &address) {
        if (!queue)
            return;
        if (!sentAfter) {
            queue->subscriptionSent(address);
            return;
        }
        // With the queue as the context object, the timer is dropped if the queue is destroyed
        // first.
        QTimer::singleShot(*sentAfter, Qt::PreciseTimer, queue,
                           [q = queue, address] { q->subscriptionSent(address); });
    }

    void answerLater(const VexoAddress &address) {
        if (!queue)
            return;
        // Zero delay moves the call to a later turn of the loop, so handleReportReceived never
        // runs inside the sink call that raised the event.
        QTimer::singleShot(0, queue, [q = queue, address] { q->handleReportReceived(address); });
    }

    QStringList subscribed() const {
        QStringList result;
        for (const ConnectionEvent &event : events) {
            if (const auto *e = std::get_if<ConnectionSubscribeToFunctionRequested>(&event))
                result.append(e->function.name);
        }
        return result;
    }

    QList<ConnectionReportReceived> reports() const {
        QList<ConnectionReportReceived> result;
        for (const ConnectionEvent &event : events) {
            if (const auto *e = std::get_if<ConnectionReportReceived>(&event))
                result.append(*e);
        }
        return result;
    }
};

// Pacing and response limit far away: the test drives every step itself.
constexpr SubscribeQueue::Timing manual{1h, 1h, 1h};
// Pacing runs by itself, quickly; the response limit is left to the test.
constexpr SubscribeQueue::Timing queueFast{1ms, 1ms, 1h};

// Collects the diagnostic lines printed while it lives.
class MessageCapture {
public:
    // Keeps the previous handler so that the destructor can restore it.
    MessageCapture() { m_previous = qInstallMessageHandler(&MessageCapture::handle); }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }
    // Static so that the plain-function handler can reach it; it outlives each capture, so tests
    // clear it before use.
    static QStringList &lines() {
        static QStringList captured;
        return captured;
    }

private:
    // Keeps the text of every message type and does not pass it on to the previous handler.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) {
        lines().append(message);
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace

class TestSubscribeQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortFunctions_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QList<ConnectionSubscribeSortOption>>("options");
        QTest::addColumn<QStringList>("expected");

        const QStringList three{"hallLight", "kitchenSensor", "kitchenLight"};
        // With no options the sort returns the given list in its given order.
        QTest::newRow("no options keep the given order")
            << three << QList<ConnectionSubscribeSortOption>() << three;
        QTest::newRow("favourites first, in the favourites' order")
            << three << QList{favourites({"kitchenLight", "hallLight"})}
            << QStringList{"kitchenLight", "hallLight", "kitchenSensor"};
        // Id 12345 matches none of the given functions and is ignored; non-favourites keep their
        // given order after the favourites.
        QTest::newRow("favourite ids of no given function are skipped")
            << three << QList{favourites({"kitchenSensor"}, {12345})}
            << QStringList{"kitchenSensor", "hallLight", "kitchenLight"};
        // Kitchen functions move to the front ranked lights, motors, then sensors, the rank the
        // next test fixes; the other functions follow in their given order.
        QTest::newRow("room: its functions by category rank, then the rest in order")
            << QStringList{"hallLight",    "kitchenSensor", "atticLight",
                           "kitchenLight", "kitchenMotor",  "hallMotor"}
            << QList{room("Kitchen")}
            << QStringList{"kitchenLight", "kitchenMotor", "kitchenSensor",
                           "hallLight",    "atticLight",   "hallMotor"};
        // Within one rank the given order holds, so kitchenLight2 stays ahead of kitchenLight.
        QTest::newRow("room: one rank keeps the given order")
            << QStringList{"kitchenLight2", "kitchenMotor", "kitchenLight"}
            << QList{room("Kitchen")}
            << QStringList{"kitchenLight2", "kitchenLight", "kitchenMotor"};
        // kitchenPlug's category number 2 ranks it with the lights, ahead of the motor and the
        // sensor, although its category is ENERGY.
        QTest::newRow("room: the category number outranks the icon")
            << QStringList{"kitchenSensor", "kitchenMotor", "kitchenPlug"} << QList{room("Kitchen")}
            << QStringList{"kitchenPlug", "kitchenMotor", "kitchenSensor"};
        QTest::newRow("room without functions keeps the order")
            << three << QList{room("Cellar")} << three;
        // Lights are grouped by room in the order each room is first seen: Hall (hallLight,
        // hallLight2), then Kitchen, then Attic; the motors keep their order after them.
        QTest::newRow("category: grouped by room in first-seen order, then the rest")
            << QStringList{"hallLight", "kitchenMotor", "kitchenLight",
                           "hallMotor", "hallLight2",   "atticLight"}
            << QList{category(FunctionCategory::LIGHTS)}
            << QStringList{"hallLight",  "hallLight2",   "kitchenLight",
                           "atticLight", "kitchenMotor", "hallMotor"};
        QTest::newRow("category by the category number, not the icon")
            << QStringList{"kitchenSensor", "kitchenPlug"}
            << QList{category(FunctionCategory::LIGHTS)}
            << QStringList{"kitchenPlug", "kitchenSensor"};
        // The favourites option is ignored and the Kitchen room order decides: kitchenLight,
        // kitchenSensor, then hallLight.
        QTest::newRow("only the last option counts")
            << three << QList{favourites({"kitchenSensor"}), room("Kitchen")}
            << QStringList{"kitchenLight", "kitchenSensor", "hallLight"};
    }
    void sortFunctions() {
        QFETCH(QStringList, given);
        QFETCH(QList<ConnectionSubscribeSortOption>, options);
        QFETCH(QStringList, expected);
        QCOMPARE(names(SubscribeQueue::sortFunctions(functions(given), options)), expected);
    }

    // Builds one Kitchen function per category in reverse rank order, each named by its printed
    // form and on its own load, and expects the room sort to restore byRank.
    void roomOrderFollowsCategoryRank() {
        const QList<FunctionCategory> byRank{
            FunctionCategory::LIGHTS,  FunctionCategory::DEVICES,    FunctionCategory::MOODS,
            FunctionCategory::MOTORS,  FunctionCategory::THERMOSTAT, FunctionCategory::AUDIO,
            FunctionCategory::SENSORS, FunctionCategory::CAMERA,     FunctionCategory::CLOCK,
            FunctionCategory::ENERGY,  FunctionCategory::CONTROL,    FunctionCategory::ALL,
            FunctionCategory::UNKNOWN,
        };
        QList<VexoFunction> reversed;
        for (qsizetype i = byRank.size() - 1; i >= 0; --i)
            reversed.append(
                queueFunction(printedForm(byRank[i]), "Kitchen", byRank[i], int(i) + 1));

        QStringList expected;
        for (FunctionCategory c : byRank)
            expected.append(printedForm(c));
        QCOMPARE(names(SubscribeQueue::sortFunctions(reversed, {room("Kitchen")})), expected);
    }

    void setupFillsTheQueueAndStartsNothing_data() {
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("local") << false << 10;
        QTest::newRow("cloud") << true << 20;
    }
    // The default timing gives 10 ms locally and 20 ms for the cloud. Setup sorts the queue by the
    // favourite but sends nothing, and the 30 ms wait gives any stray timer time to fire.
    void setupFillsTheQueueAndStartsNothing() {
        QFETCH(bool, cloud);
        QFETCH(int, delayMs);
        Recorder recorder;
        SubscribeQueue queue(recorder.sink());
        queue.setup(functions({"hallLight", "kitchenSensor"}), cloud,
                    {favourites({"kitchenSensor"})});

        QCOMPARE(queue.subscribeDelay(), std::chrono::milliseconds(delayMs));
        QCOMPARE(names(queue.queue()), QStringList({"kitchenSensor", "hallLight"}));
        QVERIFY(queue.pending().isEmpty());
        QCOMPARE(queue.runningTimers(), 0);
        QTest::qWait(30);
        QVERIFY(recorder.events.isEmpty());
    }

    // processQueue before setup, reset on an empty queue and processQueue after an empty setup
    // must all stay silent and leave no timer running.
    void nothingToSubscribeStartsNothing() {
        Recorder recorder;
        SubscribeQueue queue(recorder.sink(), queueFast);
        queue.processQueue(); // before any setup
        queue.reset();
        QVERIFY(queue.queue().isEmpty());
        queue.setup({}, false, {});
        queue.processQueue();
        QCOMPARE(queue.runningTimers(), 0);
        QVERIFY(recorder.events.isEmpty());
    }

    // One address listed in two rooms is one subscription on the wire.
    void oneAddressInTwoRoomsIsSubscribedOnce() {
        VexoFunction hall = queueFunction("hallLight", "Hall", FunctionCategory::LIGHTS, 1);
        VexoFunction kitchen = queueFunction("kitchenCopy", "Kitchen", FunctionCategory::LIGHTS, 1);
        VexoFunction other = queueFunction("other", "Kitchen", FunctionCategory::LIGHTS, 2);
        // The ids differ, so only the address ties the two listings together.
        QVERIFY(hall.id() != kitchen.id());

        Recorder recorder;
        SubscribeQueue queue(recorder.sink(), queueFast);
        recorder.queue = &queue;
        queue.setup({hall, other, kitchen}, false, {});
        queue.processQueue();
        // After the first step only "other" is left: the copy at the already subscribed address is
        // gone without a send of its own.
        QCOMPARE(names(queue.queue()), QStringList({"other"}));
        QTRY_COMPARE(recorder.subscribed(), QStringList({"hallLight", "other"}));
        QTRY_COMPARE(queue.runningTimers(), 1); // the response limit
        QCOMPARE(names(queue.pending()), QStringList({"hallLight", "other"}));

        // Either listing's report clears the address.
        queue.handleReportReceived(kitchen.address);
        QCOMPARE(names(queue.pending()), QStringList({"other"}));
    }

    void changePriorityWhileRunningReordersOnlyWhatIsQueued() {
        const QStringList all{"hallLight", "kitchenSensor", "kitchenLight", "hallMotor",
                              "atticLight"};
        Recorder recorder;
        // Manual timing with no queue link: each processQueue call sends one subscription and no
        // timer ever moves the queue on.
        SubscribeQueue queue(recorder.sink(), manual);
        queue.setup(functions(all), false, {});
        queue.processQueue();
        queue.processQueue();
        QCOMPARE(recorder.subscribed(), QStringList({"hallLight", "kitchenSensor"}));

        // hallLight and kitchenSensor are already out and stay so. Of the queued functions
        // atticLight moves up, and the rest keep their order.
        queue.changePriority(favourites({"kitchenSensor", "atticLight", "hallLight"}));
        QCOMPARE(names(queue.queue()), QStringList({"atticLight", "kitchenLight", "hallMotor"}));

        while (!queue.queue().isEmpty())
            queue.processQueue();
        QCOMPARE(recorder.subscribed(), QStringList({"hallLight", "kitchenSensor", "atticLight",
                                                     "kitchenLight", "hallMotor"}));
        // The pending list follows send order.
        QCOMPARE(names(queue.pending()), recorder.subscribed());
    }

    void reportBeforeItsTurnRemovesNothingFromTheQueue() {
        const VexoFunction light = catalogue().value("hallLight");
        const VexoFunction sensor = catalogue().value("kitchenSensor");
        Recorder recorder;
        SubscribeQueue queue(recorder.sink(), manual);
        queue.setup({light, sensor}, false, {});
        queue.processQueue();

        // A report for a function that is still queued neither removes it from the queue nor
        // touches the pending list.
        queue.handleReportReceived(sensor.address);
        QCOMPARE(names(queue.queue()), QStringList({"kitchenSensor"}));
        QCOMPARE(names(queue.pending()), QStringList({"hallLight"}));

        // The sensor is still sent on its turn and then waits for its own report.
        queue.processQueue();
        QCOMPARE(recorder.subscribed(), QStringList({"hallLight", "kitchenSensor"}));
        QCOMPARE(names(queue.pending()), QStringList({"hallLight", "kitchenSensor"}));
        queue.handleReportReceived(light.address);
        QCOMPARE(names(queue.pending()), QStringList({"kitchenSensor"}));
    }

    void answeredFunctionsGetNoTimeOutReports_data() {
        QTest::addColumn<bool>("answerAtOnce");
        QTest::newRow("answered as they are subscribed") << true;
        QTest::newRow("answered while the response limit runs") << false;
    }
    void answeredFunctionsGetNoTimeOutReports() {
        QFETCH(bool, answerAtOnce);
        Recorder recorder;
        // The response limit is 30 ms. Every function is answered either as it is subscribed or
        // after all three are out.
        SubscribeQueue queue(recorder.sink(), {1ms, 1ms, 30ms});
        recorder.queue = &queue;
        recorder.answerSubscriptions = answerAtOnce;
        const auto all = functions({"hallLight", "kitchenSensor", "kitchenLight"});
        queue.setup(all, false, {});
        queue.processQueue();
        QTRY_COMPARE(recorder.subscribed().size(), 3);
        if (!answerAtOnce) {
            for (const VexoFunction &f : all)
                queue.handleReportReceived(f.address);
        }
        // Once everything is answered the response timer stops, and a 60 ms wait, twice the limit,
        // shows that no time-out reports arrive late.
        QTRY_COMPARE(queue.runningTimers(), 0);
        QTest::qWait(60);
        QVERIFY(queue.pending().isEmpty());
        QVERIFY(recorder.reports().isEmpty());
    }

    void timeOutGivesUpEveryPendingFunctionInOrder() {
        // A relay, an unknown function type and a type without reports: the
        // factory fails differently for each, and none of it escapes.
        const QList<VexoFunction> all{
            queueFunction("relay", "Hall", FunctionCategory::LIGHTS, 1, 1),
            queueFunction("answered", "Hall", FunctionCategory::LIGHTS, 2, 1),
            queueFunction("unknownType", "Hall", FunctionCategory::UNKNOWN, 3, 99),
            queueFunction("keyPress", "Hall", FunctionCategory::CONTROL, 4, 52),
        };
        Recorder recorder;
        SubscribeQueue queue(recorder.sink(), {1ms, 1ms, 100ms});
        recorder.queue = &queue;
        queue.setup(all, false, {});

        // Installed after setup so that only lines from the run are counted; the list is cleared
        // because it outlives earlier captures.
        MessageCapture capture;
        MessageCapture::lines().clear();
        queue.processQueue();
        QTRY_COMPARE(recorder.subscribed().size(), 4);
        // Only the second function answers, so the other three must be given up.
        queue.handleReportReceived(all[1].address);

        QTRY_COMPARE(recorder.reports().size(), 3);
        // The limit counts from the last subscription: the first give-up comes at least 100 ms
        // (100'000'000 ns) after it.
        QVERIFY(recorder.reportedAtNs.first() - recorder.subscribedAtNs.last() >= 100'000'000);
        const auto reports = recorder.reports();
        // The give-ups come in pending order, and none of them carries a report.
        QCOMPARE(reports[0].address, all[0].address);
        QCOMPARE(reports[1].address, all[2].address);
        QCOMPARE(reports[2].address, all[3].address);
        for (const ConnectionReportReceived &report : reports)
            QVERIFY(!report.report);

        QTRY_VERIFY(queue.pending().isEmpty()); // cleared as the bloc hands them back
        QCOMPARE(queue.runningTimers(), 0);
        // A further full limit passes with no second round of reports, and the give-up prints a
        // single diagnostic that names the exception with a count of 3.
        QTest::qWait(100);
        QCOMPARE(recorder.reports().size(), 3);
        QCOMPARE(MessageCapture::lines().size(), 1);
        QVERIFY2(MessageCapture::lines()[0].contains("SubscribeRequestTimedOutException"),
                 qPrintable(MessageCapture::lines()[0]));
        QVERIFY(MessageCapture::lines()[0].contains(": 3 "));
    }

    void resetCancelsEveryTimerAndRefillsTheQueue_data() {
        QTest::addColumn<bool>("whileWaiting");
        QTest::newRow("while subscribing") << false;
        QTest::newRow("while waiting for answers") << true;
    }
    void resetCancelsEveryTimerAndRefillsTheQueue() {
        QFETCH(bool, whileWaiting);
        const auto all = functions({"hallLight", "kitchenSensor", "kitchenLight"});
        Recorder recorder;
        SubscribeQueue queue(recorder.sink(), {5ms, 5ms, 200ms});
        recorder.queue = &queue;
        queue.setup(all, false, {});
        // The Kitchen room order is kitchenLight, kitchenSensor, hallLight; reset must reuse it.
        queue.changePriority(room("Kitchen"));
        queue.processQueue();
        if (whileWaiting) {
            QTRY_VERIFY(queue.queue().isEmpty());
            QTest::qWait(50); // past the last pacing step: only the response limit runs
        }
        // Either way one timer runs: the next pacing step, or, after the wait, only the response
        // limit.
        QCOMPARE(queue.runningTimers(), 1);
        const qsizetype subscribedBefore = recorder.subscribed().size();

        queue.reset();
        QCOMPARE(queue.runningTimers(), 0);
        QVERIFY(queue.pending().isEmpty());
        // Refilled from every function, in the order last asked for.
        QCOMPARE(names(queue.queue()), QStringList({"kitchenLight", "kitchenSensor", "hallLight"}));
        // 300 ms outlasts the 200 ms limit, so any timer that survived the reset would have sent
        // or reported something.
        QTest::qWait(300);
        QCOMPARE(recorder.subscribed().size(), subscribedBefore);
        QVERIFY(recorder.reports().isEmpty());

        // A reconnection subscribes everything again.
        queue.processQueue();
        QTRY_COMPARE(recorder.subscribed().size(), subscribedBefore + 3);
        QCOMPARE(recorder.subscribed().mid(subscribedBefore),
                 QStringList({"kitchenLight", "kitchenSensor", "hallLight"}));
    }

    // The delay runs from the moment a subscription has gone out: a send that
    // comes late pushes the next step back instead of squeezing the gap.
    void nextStepIsDueOneDelayAfterTheSubscriptionLeft() {
        Recorder recorder;
        // Pacing is 10 ms and each send is confirmed 40 ms late, so successive subscriptions must
        // be at least 50 ms apart.
        SubscribeQueue queue(recorder.sink(), {10ms, 10ms, 1h});
        recorder.queue = &queue;
        recorder.sentAfter = 40ms;
        queue.setup(functions({QStringLiteral("hallLight"), QStringLiteral("kitchenSensor"),
                               QStringLiteral("kitchenLight")}),
                    false, {});
        queue.processQueue();
        QCOMPARE(queue.runningTimers(), 0); // nothing is due before the send
        // Word of another subscription is no word of this one.
        queue.subscriptionSent(catalogue().value(QStringLiteral("kitchenSensor")).address);
        QCOMPARE(queue.runningTimers(), 0);

        QTRY_COMPARE(recorder.subscribed().size(), 3);
        for (qsizetype k = 1; k < recorder.subscribedAtNs.size(); ++k) {
            const qint64 gap = recorder.subscribedAtNs[k] - recorder.subscribedAtNs[k - 1];
            QVERIFY2(gap >= 50'000'000, qPrintable(QString::number(gap / 1e6)));
        }
    }

    // Real time, default delays: the k-th subscription never goes out before
    // k delays have passed, and the schedule does not drift; printed for a look.
    void pacingAtTheDefaultDelays_data() {
        QTest::addColumn<bool>("cloud");
        QTest::newRow("local, 10 ms") << false;
        QTest::newRow("cloud, 20 ms") << true;
    }
    void pacingAtTheDefaultDelays() {
        QFETCH(bool, cloud);
        QList<VexoFunction> all;
        for (int load = 1; load <= 20; ++load)
            all.append(
                queueFunction(QString::number(load), "Hall", FunctionCategory::LIGHTS, load));
        Recorder recorder;
        SubscribeQueue queue(recorder.sink());
        recorder.queue = &queue;
        queue.setup(all, cloud, {});
        const qint64 delayNs = std::chrono::nanoseconds(queue.subscribeDelay()).count();

        // A plain event loop: QTest's waits sleep in slices and would make
        // every timer late.
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        // Runs a loop turn after record, when the twentieth event is already in events, and ends
        // the loop; the five-second timer bounds the wait.
        recorder.onSubscribed = [&] {
            if (recorder.subscribed().size() == 20)
                loop.quit();
        };
        queue.processQueue();
        loop.exec();
        QCOMPARE(recorder.subscribed(), names(all));
        const qint64 first = recorder.subscribedAtNs.first();
        const qint64 tolerance = 2'000'000;
        // Each bound is measured from the first subscription: k delays later, less 2 ms of slack
        // for timer rounding.
        for (qsizetype k = 1; k < recorder.subscribedAtNs.size(); ++k)
            QVERIFY2(recorder.subscribedAtNs[k] - first >= k * delayNs - tolerance,
                     qPrintable(QString("subscription %1 too early").arg(k)));
        const qint64 span = recorder.subscribedAtNs.last() - first;
        qInfo("19 intervals took %.2f ms (floor %.0f ms)", span / 1e6, 19 * delayNs / 1e6);
    }

    // Real time, default limit: a function that never answers is given up
    // five seconds after the last pacing step.
    void givesUpAfterFiveSeconds() {
        // The clock starts before processQueue. No report may arrive within 4.9 s, and exactly one
        // must follow within 3 s more, at least 5 s in.
        const VexoFunction silent = catalogue().value("hallLight");
        Recorder recorder;
        SubscribeQueue queue(recorder.sink());
        recorder.queue = &queue;
        queue.setup({silent}, false, {});
        QElapsedTimer clock;
        clock.start();
        queue.processQueue();
        QTest::qWait(4900);
        QVERIFY(recorder.reports().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(recorder.reports().size(), 1, 3000);
        QVERIFY(clock.elapsed() >= 5000);
        QCOMPARE(recorder.reports()[0].address, silent.address);
        QTRY_VERIFY(queue.pending().isEmpty());
    }
};

// Runs the tests with no GUI application object.
QTEST_GUILESS_MAIN(TestSubscribeQueue)
#include "tst_subscribe_queue.moc"
