/*
 * Drives Bloc through a small counter bloc whose events are a variant of Set, Fail and SlowSet.
 * Events queued by add() run later on the event loop and in order, and onEvent() publishes through
 * emitState(), with stateChanged emitted only when the new state differs. SlowSet takes a new
 * Generation and holds a QPointer to the bloc, so after its sleep only the newest one publishes,
 * and none does once the bloc is deleted. Because nothing runs inside add(), the tests wait with
 * QTRY and qWait.
 */
#include "utils/bloc.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotimer.h>

#include <stdexcept>
#include <variant>

namespace {

// The defaulted == lets the bloc skip equal states; handled records which slow events actually
// published.
struct CounterState {
    int value = 0;
    QStringList handled;
    bool operator==(const CounterState &) const = default;
};

struct Set {
    int value;
};
struct Fail {};
struct SlowSet // restartable: the newest one wins
{
    int value;
    int delayMs;
};
using CounterEvent = std::variant<Set, Fail, SlowSet>;

class CounterBloc : public Bloc<CounterState, CounterEvent> {
public:
    CounterBloc()
        : Bloc(CounterState{}) {
        setDiagnosticName("CounterBloc");
    }

    int published = 0;

protected:
    QCoro::Task<> onEvent(CounterEvent event) override {
        if (auto *set = std::get_if<Set>(&event)) {
            auto next = state();
            next.value = set->value;
            emitState(next);
        } else if (std::holds_alternative<Fail>(event)) {
            throw std::runtime_error("handler failed");
        } else if (auto *slow = std::get_if<SlowSet>(&event)) {
            // A new generation here makes any earlier SlowSet stale; after the sleep self is
            // checked first, since m_generation belongs to the bloc and is gone with it.
            const auto generation = m_generation.next();
            QPointer<BlocBase> self(this);
            co_await QCoro::sleepFor(std::chrono::milliseconds(slow->delayMs));
            if (!self || !m_generation.isCurrent(generation))
                co_return;
            auto next = state();
            next.value = slow->value;
            next.handled << QStringLiteral("slow %1").arg(slow->value);
            emitState(next);
        }
    }

private:
    Generation m_generation;
};

} // namespace

class TestBloc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handlesEventsInOrderInALaterTurn() {
        CounterBloc bloc;
        QList<int> seen;
        connect(&bloc, &BlocBase::stateChanged, this, [&] { seen << bloc.state().value; });
        bloc.add(Set{1});
        bloc.add(Set{2});
        bloc.add(Set{3});
        QCOMPARE(bloc.state().value, 0); // nothing runs inside add()
        QTRY_COMPARE(seen, (QList<int>{1, 2, 3}));
    }

    void doesNotPublishAnEqualState() {
        CounterBloc bloc;
        QSignalSpy spy(&bloc, &BlocBase::stateChanged);
        bloc.add(Set{5});
        bloc.add(Set{5});
        bloc.add(Set{0});
        QTRY_COMPARE(bloc.state().value, 0);
        QTest::qWait(20);
        // 5, 5 then 0 publishes twice: the second 5 equals the current state and emits nothing.
        QCOMPARE(spy.count(), 2);
    }

    void aThrowingHandlerDoesNotStopTheNextEvent() {
        CounterBloc bloc;
        // The handler's exception must reach the log as this warning instead of ending the queue.
        QTest::ignoreMessage(QtWarningMsg, "Uncaught error in CounterBloc : handler failed");
        bloc.add(Fail{});
        bloc.add(Set{7});
        QTRY_COMPARE(bloc.state().value, 7);
    }

    void aStaleRestartableContinuationDoesNotPublish() {
        CounterBloc bloc;
        QSignalSpy spy(&bloc, &BlocBase::stateChanged);
        bloc.add(SlowSet{1, 80});
        // The second SlowSet takes a newer generation while the first still sleeps; it publishes
        // at about 10 ms, and the first resumes at about 80 ms to find itself stale.
        bloc.add(SlowSet{2, 10});
        QTRY_COMPARE(bloc.state().value, 2);
        QTest::qWait(150); // the first continuation has resumed by now
        QCOMPARE(bloc.state().value, 2);
        QCOMPARE(bloc.state().handled, QStringList{"slow 2"});
        QCOMPARE(spy.count(), 1);
    }

    void aHandlerOutlivingItsBlocStopsQuietly() {
        // Created with new so it can be deleted while its handler sleeps; only the QPointer check
        // then stops the continuation.
        auto *bloc = new CounterBloc;
        bloc->add(SlowSet{1, 30});
        QTest::qWait(5); // the handler is now waiting
        delete bloc;
        QTest::qWait(60); // its continuation must not touch the dead bloc
    }
};

QTEST_GUILESS_MAIN(TestBloc)
#include "tst_bloc.moc"
