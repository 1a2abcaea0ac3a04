// The single-listener stream: what is added before anybody listens waits,
// values arrive in order and never inside add(), and a new listener takes over.

#include "utils/buffered_channel.h"

#include <QTest>

#include <memory>
#include <stdexcept>

class TestBufferedChannel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valuesWaitForTheListener();
    void deliveryIsNeverInsideAdd();
    void newListenerTakesOver();
    void listenerThatIsGoneLeavesValuesForTheNext();
    void throwingListenerDoesNotLoseLaterValues();
};

// With no listener, added values stay queued and pendingCount() counts them.
void TestBufferedChannel::valuesWaitForTheListener() {
    BufferedChannel<int> channel;
    channel.add(1);
    channel.add(2);
    QTest::qWait(20);
    QCOMPARE(channel.pendingCount(), 2);

    QObject context;
    QList<int> received;
    // listen() delivers the backlog first and then later values, all in order and outside the
    // call.
    channel.listen(&context, [&](int value) { received.append(value); });
    channel.add(3);
    QTRY_COMPARE(received, QList<int>({1, 2, 3}));
    QCOMPARE(channel.pendingCount(), 0);
}

void TestBufferedChannel::deliveryIsNeverInsideAdd() {
    BufferedChannel<int> channel;
    QObject context;
    QList<int> received;
    channel.listen(&context, [&](int value) { received.append(value); });
    channel.add(7);
    // Checked at once after add(), before the event loop has run.
    QCOMPARE(received, QList<int>());
    QTRY_COMPARE(received, QList<int>{7});
}

void TestBufferedChannel::newListenerTakesOver() {
    BufferedChannel<int> channel;
    QObject first;
    QObject second;
    QList<int> firstReceived;
    QList<int> secondReceived;
    channel.listen(&first, [&](int value) { firstReceived.append(value); });
    channel.add(1);
    QTRY_COMPARE(firstReceived, QList<int>{1});

    channel.add(2); // not yet delivered when the second one listens
    // The second listen() replaces the first listener, and the still pending 2 goes to the new
    // one.
    channel.listen(&second, [&](int value) { secondReceived.append(value); });
    channel.add(3);
    QTRY_COMPARE(secondReceived, QList<int>({2, 3}));
    QTest::qWait(20);
    // After the takeover, the first listener gets nothing more.
    QCOMPARE(firstReceived, QList<int>{1});
}

void TestBufferedChannel::listenerThatIsGoneLeavesValuesForTheNext() {
    BufferedChannel<QString> channel;
    QStringList received;
    {
        // The listener's context is destroyed before delivery, so it receives nothing and its
        // values stay queued.
        auto gone = std::make_unique<QObject>();
        channel.listen(gone.get(), [&](const QString &value) { received.append(value); });
        channel.add(QStringLiteral("a"));
    } // destroyed before the delivery
    channel.add(QStringLiteral("b"));
    QTest::qWait(20);
    QCOMPARE(received, QStringList());

    QObject next;
    QStringList nextReceived;
    channel.listen(&next, [&](const QString &value) { nextReceived.append(value); });
    // Both values kept while no live listener existed go to the next one, in order.
    QTRY_COMPARE(nextReceived, QStringList({"a", "b"}));
}

void TestBufferedChannel::throwingListenerDoesNotLoseLaterValues() {
    BufferedChannel<int> channel;
    QObject context;
    QList<int> received;
    // Throws on the first value only, to check that later deliveries still happen.
    channel.listen(&context, [&](int value) {
        received.append(value);
        if (value == 1)
            throw std::runtime_error("listener failed");
    });
    channel.add(1);
    channel.add(2);
    // The throw for 1 does not drop 2, which is still delivered.
    QTRY_COMPARE(received, QList<int>({1, 2}));
}

QTEST_GUILESS_MAIN(TestBufferedChannel)
#include "tst_buffered_channel.moc"
