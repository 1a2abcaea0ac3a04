// Completion: the first result wins, the waiter goes on in a later turn of the
// event loop and only while the context object lives.

#include "protocol/src/utils/completion.h"

#include <QTest>
#include <qcoro/qcorotask.h>

#include <memory>

namespace {

// Awaits the completion and writes down what it got.
struct Waiter {
    std::optional<int> result;
    int resumed = 0;
};

QCoro::Task<> await(Completion<int> completion, std::shared_ptr<Waiter> waiter) {
    waiter->result = co_await completion;
    ++waiter->resumed;
}

// A bare coroutine whose frame the test owns, so that it can be destroyed
// while it waits.
struct Frame {
    struct promise_type {
        Frame get_return_object() {
            return Frame{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    explicit Frame(std::coroutine_handle<promise_type> h)
        : handle(h) {}
    Frame(const Frame &) = delete;
    Frame &operator=(const Frame &) = delete;
    ~Frame() { handle.destroy(); }

    std::coroutine_handle<promise_type> handle;
};

Frame awaitInFrame(Completion<int> completion, Waiter *waiter) {
    waiter->result = co_await completion;
    ++waiter->resumed;
}

} // namespace

class TestCompletion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstResultWinsAndResumesOnce();
    void resultBeforeTheAwaitIsTakenAtOnce();
    void waiterIsNotResumedAfterItsContextIsGone();
    void destroyedWaiterIsNotResumed();
};

void TestCompletion::firstResultWinsAndResumesOnce() {
    QObject context;
    const Completion<int> completion(&context);
    auto waiter = std::make_shared<Waiter>();
    QCoro::Task<> task = await(completion, waiter);

    QVERIFY(!completion.isCompleted());
    QVERIFY(completion.complete(1));
    // The caller of complete() finishes first, and later results change nothing.
    QCOMPARE(waiter->resumed, 0);
    QVERIFY(!completion.complete(2));
    QVERIFY(!completion.complete(3));
    QTRY_COMPARE(waiter->resumed, 1);
    QCOMPARE(waiter->result, std::optional<int>(1));

    QCoreApplication::processEvents();
    QVERIFY(!completion.complete(4));
    QCoreApplication::processEvents();
    QCOMPARE(waiter->resumed, 1);
    QVERIFY(task.isReady());
}

void TestCompletion::resultBeforeTheAwaitIsTakenAtOnce() {
    QObject context;
    const Completion<int> completion(&context);
    QVERIFY(completion.complete(7));
    QVERIFY(completion.isCompleted());
    auto waiter = std::make_shared<Waiter>();
    QCoro::Task<> task = await(completion, waiter);
    QCOMPARE(waiter->resumed, 1);
    QCOMPARE(waiter->result, std::optional<int>(7));
}

void TestCompletion::waiterIsNotResumedAfterItsContextIsGone() {
    auto context = std::make_unique<QObject>();
    const Completion<int> early(context.get());
    const Completion<int> late(context.get());
    Waiter earlyWaiter;
    Waiter lateWaiter;
    const Frame earlyFrame = awaitInFrame(early, &earlyWaiter);
    const Frame lateFrame = awaitInFrame(late, &lateWaiter);

    // One completed just before the context goes, one after it.
    QVERIFY(early.complete(1));
    context.reset();
    QVERIFY(late.complete(2));
    QTest::qWait(20);
    QCOMPARE(earlyWaiter.resumed, 0);
    QCOMPARE(lateWaiter.resumed, 0);
}

void TestCompletion::destroyedWaiterIsNotResumed() {
    QObject context;
    const Completion<int> completion(&context);
    Waiter waiter;
    {
        const Frame frame = awaitInFrame(completion, &waiter);
        QVERIFY(!frame.handle.done());
        QVERIFY(completion.complete(5));
    }
    QTest::qWait(20);
    QCOMPARE(waiter.resumed, 0);

    // The same completion still hands its result to a new waiter.
    const Frame again = awaitInFrame(completion, &waiter);
    QVERIFY(again.handle.done());
    QCOMPARE(waiter.result, std::optional<int>(5));
}

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
