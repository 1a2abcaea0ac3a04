/*
 * Tests ToastService only through its three signals. A Recorder listens to toastMessage,
 * removeToastMessage and removeAllToastMessages and stamps each arrival with the milliseconds
 * since it was made. The tests drive add, remove and removeAll with a 150 ms duration, and one
 * test uses the default of seven seconds. Signals go out on a later event-loop turn, so a listener
 * must already be connected when that turn runs. Each add is followed by its own removal one
 * duration later. Messages compare and hash by translation key and icon kind; the action takes no
 * part.
 */
#include "services/toast_service.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// 150 ms keeps the timing tests short while leaving enough room to check that removals come no
// earlier than one duration.
constexpr auto shortDuration = 150ms;

// warning and error share a translation key and differ only in kind; info has a different key.
const ToastMessage warning{TranslationKey::connectionLocalException, ToastIcon::warning, {}};
const ToastMessage error{TranslationKey::connectionLocalException, ToastIcon::error, {}};
const ToastMessage info{TranslationKey::vexoConnect, ToastIcon::info, {}};

// Every published value of the three signals, with when it came.
struct Recorder {
    // The clock starts before any connection, so every "at" value counts milliseconds from when
    // the Recorder was made.
    explicit Recorder(ToastService &service) {
        clock.start();
        QObject::connect(&service, &ToastService::toastMessage, &context,
                         [this](const ToastMessage &m) {
                             shown.append({m, clock.elapsed()});
                         });
        QObject::connect(&service, &ToastService::removeToastMessage, &context,
                         [this](const ToastMessage &m) {
                             removed.append({m, clock.elapsed()});
                         });
        QObject::connect(&service, &ToastService::removeAllToastMessages, &context,
                         [this](bool value) { removeAll.append(value); });
    }

    struct Entry {
        ToastMessage message;
        qint64 at;
    };
    // The receiver for all three connections. Destroying the Recorder destroys this object, and Qt
    // then drops the connections, so no lambda runs on a Recorder that is gone.
    QObject context;
    QElapsedTimer clock;
    QList<Entry> shown;
    QList<Entry> removed;
    QList<bool> removeAll;
};

// qWait processes events while it waits, so the service's timers and queued signals fire during
// the spin.
void spin(std::chrono::milliseconds duration) {
    QTest::qWait(int(duration.count()));
}

} // namespace

class TestToastService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messagesCompareByKeyAndKind_data();
    void messagesCompareByKeyAndKind();
    void kindsDrawnWith();
    void publishingIsQueued();
    void addPublishesTheRemovalAfterTheDuration();
    void sameMessageTwiceIsPublishedTwiceAndRemovedTwice();
    void removeAllThenTimerEndPublishesOneRemoval();
    void messageWithoutListenersIsLost();
    void publishedMessageKeepsItsAction();
    void realDurationIsSevenSeconds();
};

void TestToastService::messagesCompareByKeyAndKind_data() {
    QTest::addColumn<ToastMessage>("a");
    QTest::addColumn<ToastMessage>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same key and kind") << warning << ToastMessage(warning) << true;
    // A copy that adds an action still compares equal.
    QTest::newRow("action takes no part") << warning << warning.copyWith([] {}) << true;
    QTest::newRow("kind differs") << warning << error << false;
    QTest::newRow("key differs, same kind")
        << info << ToastMessage{TranslationKey::vexoAmqpError, ToastIcon::info, {}} << false;
}

void TestToastService::messagesCompareByKeyAndKind() {
    QFETCH(ToastMessage, a);
    QFETCH(ToastMessage, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    if (equal) {
        // Equal messages must hash alike under both qHash and std::hash, so that sets and hash
        // maps treat them as one.
        QCOMPARE(qHash(a), qHash(b));
        QCOMPARE(std::hash<ToastMessage>()(a), std::hash<ToastMessage>()(b));
    }
    // A set of two equal messages keeps one of them.
    QCOMPARE(QSet<ToastMessage>({a, b}).size(), equal ? 1 : 2);
}

void TestToastService::kindsDrawnWith() {
    QCOMPARE(toastIconColourPosition(ToastIcon::warning), 34);
    QCOMPARE(toastIconColourPosition(ToastIcon::error), 32);
    QCOMPARE(toastIconColourPosition(ToastIcon::info), 35);
    QCOMPARE(toastIconGlyph(ToastIcon::warning), u'\uE805');
    QCOMPARE(toastIconGlyph(ToastIcon::error), u'\uE808');
    QCOMPARE(toastIconGlyph(ToastIcon::info), u'\uE801');
}

void TestToastService::publishingIsQueued() {
    ToastService service(shortDuration);
    Recorder recorder(service);
    service.add(warning);
    service.remove(error);
    service.removeAll();
    // Nothing is delivered synchronously from add, remove or removeAll.
    QVERIFY(recorder.shown.isEmpty());
    QVERIFY(recorder.removed.isEmpty());
    QVERIFY(recorder.removeAll.isEmpty());

    // A single turn of the event loop delivers all three queued publications.
    QCoreApplication::processEvents();
    QCOMPARE(recorder.shown.size(), 1);
    QCOMPARE(recorder.shown[0].message, warning);
    QCOMPARE(recorder.removed.size(), 1);
    QCOMPARE(recorder.removed[0].message, error);
    QCOMPARE(recorder.removeAll, QList{true});
}

void TestToastService::addPublishesTheRemovalAfterTheDuration() {
    ToastService service(shortDuration);
    QCOMPARE(service.toastDuration(), shortDuration);
    Recorder recorder(service);
    service.add(info);

    QTRY_COMPARE(recorder.removed.size(), 1);
    QCOMPARE(recorder.removed[0].message, info);
    // The removal comes at least one duration after the Recorder was made, and add was called just
    // after that.
    QVERIFY(recorder.removed[0].at >= shortDuration.count());
    // Waiting two more durations shows that the message is neither shown again nor removed again.
    spin(2 * shortDuration);
    QCOMPARE(recorder.shown.size(), 1);
    QCOMPARE(recorder.removed.size(), 1);
}

void TestToastService::sameMessageTwiceIsPublishedTwiceAndRemovedTwice() {
    ToastService service(shortDuration);
    Recorder recorder(service);
    service.add(warning);
    // The second add comes halfway through the first message's time.
    spin(shortDuration / 2);
    const qint64 secondAdded = recorder.clock.elapsed();
    service.add(warning);

    QTRY_COMPARE(recorder.removed.size(), 2);
    QCOMPARE(recorder.shown.size(), 2);
    QCOMPARE(recorder.removed[0].message, warning);
    QCOMPARE(recorder.removed[1].message, warning);
    // Each removal comes a whole duration after its own message.
    QVERIFY(recorder.removed[0].at >= shortDuration.count());
    // The second removal is measured from its own add, so each message has its own timer and a
    // second add does not restart or cancel the first.
    QVERIFY(recorder.removed[1].at >= secondAdded + shortDuration.count());
}

void TestToastService::removeAllThenTimerEndPublishesOneRemoval() {
    ToastService service(shortDuration);
    Recorder recorder(service);
    service.add(error);
    // removeAll does not cancel the pending timer: that message's removal is still published
    // exactly once.
    service.removeAll();
    QTRY_COMPARE(recorder.removed.size(), 1);
    spin(2 * shortDuration);
    QCOMPARE(recorder.removeAll, QList{true});
    QCOMPARE(recorder.removed.size(), 1);
    QCOMPARE(recorder.removed[0].message, error);
}

void TestToastService::messageWithoutListenersIsLost() {
    ToastService service(shortDuration);
    service.add(info);
    // The message is published in the next turn; nobody hears it.
    QCoreApplication::processEvents();
    // This Recorder connects only after the publishing turn has run, so the message has already
    // gone out.
    Recorder late(service);
    spin(shortDuration / 3);
    QVERIFY(late.shown.isEmpty());

    // A listener that was not there when the timer ended hears no removal either.
    ToastService other(shortDuration);
    other.add(info);
    // The other service's timer ends during this spin, before any listener exists.
    spin(2 * shortDuration);
    Recorder afterwards(other);
    spin(shortDuration);
    QVERIFY(afterwards.shown.isEmpty());
    QVERIFY(afterwards.removed.isEmpty());
}

void TestToastService::publishedMessageKeepsItsAction() {
    ToastService service(shortDuration);
    Recorder recorder(service);
    int retried = 0;
    // The copy carries an action that counts its calls.
    service.add(warning.copyWith([&retried] { ++retried; }));
    QTRY_COMPARE(recorder.shown.size(), 1);
    QVERIFY(recorder.shown[0].message.hasAction());
    // The action received through the signal is the one given to add.
    recorder.shown[0].message.action();
    QCOMPARE(retried, 1);
    // copyWith leaves the original message without an action.
    QVERIFY(!warning.hasAction());
}

void TestToastService::realDurationIsSevenSeconds() {
    ToastService service;
    QCOMPARE(service.toastDuration(), 7000ms);
    Recorder recorder(service);
    service.add(warning);
    // The 10 s limit leaves three seconds of margin over the seven-second duration.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.removed.size(), 1, 10000);
    QVERIFY2(recorder.removed[0].at >= 7000, qPrintable(QString::number(recorder.removed[0].at)));
}

QTEST_GUILESS_MAIN(TestToastService)
#include "tst_toast_service.moc"
