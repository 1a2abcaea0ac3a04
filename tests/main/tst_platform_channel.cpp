// Method channels between the application and the host's plug-ins: what a
// call carries each way, every way it can end, and what shutting down drops.
#include "main/platform_channel.h"
#include "main/plugin_registry.h"
#include "support/wait_for_task.h"

#include <QTest>
#include <QTimer>

#include <functional>

using testsupport::failureOf;
using testsupport::waitForTask;

namespace {

// A plug-in whose behaviour each test sets; it records what it was called with.
struct FakePlugin {
    // One recorded invocation: the method name and the raw argument JSON text, both copied into
    // byte arrays as the handler receives them.
    struct Call {
        QByteArray method;
        QByteArray argumentsJson;
    };
    QList<Call> calls;
    // Called with the reply handle on every invocation. When it is empty the call stays
    // unanswered. A test may also keep the handle and answer later.
    std::function<void(FenwaMethodReply *)> answer;
    // Counts calls of the release callback, so shutdown tests can check that each plug-in is
    // released exactly once.
    int released = 0;

    // The static handler registered for the channel. data is the FakePlugin pointer given at
    // registration, and the C strings are copied before the answer runs.
    static void handle(const char *method, const char *arguments, FenwaMethodReply *reply,
                       void *data) {
        auto *self = static_cast<FakePlugin *>(data);
        self->calls.append(Call{method, arguments});
        if (self->answer)
            self->answer(reply);
    }
    static void release(void *data) { ++static_cast<FakePlugin *>(data)->released; }

    // Installs two hooks, each with this as its data pointer: the release callback on the named
    // registrar and the method handler on the channel. The FakePlugin must therefore outlive the
    // registry's use of both.
    void registerWith(PluginRegistry &registry, const QByteArray &name, const QByteArray &channel) {
        FenwaPluginRegistrar *registrar = registry.registrar(name);
        registrar->release = &FakePlugin::release;
        registrar->releaseData = this;
        registry.setMethodHandler(channel, &FakePlugin::handle, this);
    }
};

// Dereferences the decode result without checking it, so it is used only on texts the tests know
// to be valid JSON.
QJsonValue json(const char *text) {
    return *channeljson::decode(text);
}

} // namespace

class TestPlatformChannel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resultsAndArgumentsCrossAsJson_data();
    void resultsAndArgumentsCrossAsJson();
    void failuresBecomeTypedExceptions_data();
    void failuresBecomeTypedExceptions();
    void aLaterAnswerStillArrives();
    void neitherSideIsReentered();
    void onlyTheFirstAnswerCounts();
    void theLatestHandlerOfAChannelAnswers();
    void shutdownDropsOpenCallsAndReleasesEachPluginOnce();
};

void TestPlatformChannel::resultsAndArgumentsCrossAsJson_data() {
    QTest::addColumn<QByteArray>("arguments");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("null both ways") << QByteArray("null") << QByteArray("null");
    QTest::newRow("booleans") << QByteArray("true") << QByteArray("false");
    QTest::newRow("numbers") << QByteArray("1040") << QByteArray("1.5");
    QTest::newRow("texts") << QByteArray("\"a \\\"b\\\" \\u00e9\"") << QByteArray("\"ok\"");
    QTest::newRow("objects") << QByteArray(R"({"width":1040,"height":786})")
                             << QByteArray(R"({"x":{"y":[1,2]}})");
    QTest::newRow("arrays") << QByteArray("[1,\"2\",null]") << QByteArray("[]");
}

// Answer and arguments are compared as decoded JSON values, not as text, so spacing or escaping
// differences in transit do not matter.
void TestPlatformChannel::resultsAndArgumentsCrossAsJson() {
    QFETCH(QByteArray, arguments);
    QFETCH(QByteArray, result);
    PluginRegistry registry(nullptr);
    FakePlugin plugin;
    plugin.registerWith(registry, "Fake", "fenwa/fake");
    // Set after registration. The handler reads answer only when a call arrives, so this order
    // works.
    plugin.answer = [&](FenwaMethodReply *reply) {
        PluginRegistry::answer(reply, MethodResult::success(result));
    };
    PlatformChannel channel(registry, QStringLiteral("fenwa/fake"));

    const QJsonValue answer = waitForTask(channel.invokeMethod("someMethod", json(arguments)));

    QCOMPARE(answer, json(result));
    QCOMPARE(plugin.calls.size(), 1);
    QCOMPARE(plugin.calls[0].method, QByteArray("someMethod"));
    QCOMPARE(json(plugin.calls[0].argumentsJson), json(arguments));
}

// kind holds a MethodResult::Kind as an int. In the row without a registered plug-in no handler
// ever runs, so its 0 is never read.
void TestPlatformChannel::failuresBecomeTypedExceptions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("resultJson");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("printed");
    QTest::newRow("error answer") << int(MethodResult::Kind::error) << QByteArray() << true
                                  << "PlatformException(no-window, the view is not in a window)";
    QTest::newRow("not implemented")
        << int(MethodResult::Kind::notImplemented) << QByteArray() << true
        << "MissingPluginException(No implementation found for method show on channel "
           "fenwa/fake)";
    QTest::newRow("no plug-in on the channel")
        << 0 << QByteArray() << false
        << "MissingPluginException(No implementation found for method show on channel "
           "fenwa/fake)";
    // A result that does not parse, or that holds two top-level values such as "1,2", must become
    // the same bad-result exception.
    QTest::newRow("result that is no JSON")
        << int(MethodResult::Kind::success) << QByteArray("{oops") << true
        << "PlatformException(bad-result, the plug-in's result is not valid JSON)";
    QTest::newRow("two values for one")
        << int(MethodResult::Kind::success) << QByteArray("1,2") << true
        << "PlatformException(bad-result, the plug-in's result is not valid JSON)";
}

void TestPlatformChannel::failuresBecomeTypedExceptions() {
    QFETCH(int, kind);
    QFETCH(QByteArray, resultJson);
    QFETCH(bool, registered);
    QFETCH(QString, printed);
    PluginRegistry registry(nullptr);
    FakePlugin plugin;
    if (registered)
        plugin.registerWith(registry, "Fake", "fenwa/fake");
    // Chooses the answer by kind: an error with a fixed code and message, a success carrying the
    // row's JSON, or otherwise a bare result of that kind.
    plugin.answer = [&](FenwaMethodReply *reply) {
        if (MethodResult::Kind(kind) == MethodResult::Kind::error)
            PluginRegistry::answer(reply,
                                   MethodResult::error("no-window", "the view is not in a window"));
        else if (MethodResult::Kind(kind) == MethodResult::Kind::success)
            PluginRegistry::answer(reply, MethodResult::success(resultJson));
        else
            PluginRegistry::answer(reply, MethodResult::of(MethodResult::Kind(kind)));
    };
    PlatformChannel channel(registry, QStringLiteral("fenwa/fake"));

    // failureOf expects the task to fail with a PrintableError. Its printed text names the
    // exception type and, for missing plug-ins, the method and channel.
    const auto failure = failureOf<PrintableError>(channel.invokeMethod("show"));

    QVERIFY(failure.has_value());
    QCOMPARE(failure->toString(), printed);
}

// The plug-in keeps the reply and answers 50 ms later from a timer. The call must stay pending
// until then and still deliver "late".
void TestPlatformChannel::aLaterAnswerStillArrives() {
    PluginRegistry registry(nullptr);
    FakePlugin plugin;
    plugin.registerWith(registry, "Fake", "fenwa/fake");
    plugin.answer = [](FenwaMethodReply *reply) {
        QTimer::singleShot(
            50, [reply] { PluginRegistry::answer(reply, MethodResult::success("\"late\"")); });
    };
    PlatformChannel channel(registry, QStringLiteral("fenwa/fake"));

    QCOMPARE(waitForTask(channel.invokeMethod("m")), QJsonValue("late"));
}

void TestPlatformChannel::neitherSideIsReentered() {
    // The handler runs in a later turn than the call, and the caller's
    // completion in a later turn than the answer.
    PluginRegistry registry(nullptr);
    // Uses registry.invokeMethod directly, so the completion callback can be observed without a
    // task in between.
    FakePlugin plugin;
    plugin.registerWith(registry, "Fake", "fenwa/fake");
    bool answered = false;
    bool completedWithinAnswer = false;
    bool completed = false;
    plugin.answer = [&](FenwaMethodReply *reply) {
        PluginRegistry::answer(reply, MethodResult::success("null"));
        // Records whether the caller's completion had already run when answer returned. It must
        // not have.
        completedWithinAnswer = completed;
        answered = true;
    };

    registry.invokeMethod("fenwa/fake", "m", "null", [&](MethodResult) { completed = true; });
    // Directly after invokeMethod returns, the handler has not yet run.
    QVERIFY(plugin.calls.isEmpty());
    QTRY_VERIFY(completed);
    QVERIFY(answered);
    QVERIFY(!completedWithinAnswer);
}

// A second answer on the same reply must be dropped with a warning. The warning is marked as
// expected just before the second answer, inside the handler.
void TestPlatformChannel::onlyTheFirstAnswerCounts() {
    PluginRegistry registry(nullptr);
    FakePlugin plugin;
    plugin.registerWith(registry, "Fake", "fenwa/fake");
    plugin.answer = [](FenwaMethodReply *reply) {
        PluginRegistry::answer(reply, MethodResult::success("1"));
        QTest::ignoreMessage(QtWarningMsg, "A plug-in answered a method call that is not open");
        PluginRegistry::answer(reply, MethodResult::success("2"));
    };
    QList<QByteArray> results;
    registry.invokeMethod("fenwa/fake", "m", "null",
                          [&](MethodResult result) { results.append(result.json); });

    QTRY_COMPARE(results.size(), 1);
    // Waits a little after the first result so that a second delivery would have time to arrive
    // before the list is compared.
    QTest::qWait(20);
    QCOMPARE(results, QList<QByteArray>{"1"});
}

void TestPlatformChannel::theLatestHandlerOfAChannelAnswers() {
    PluginRegistry registry(nullptr);
    // registrar returns the same pointer for a repeated name and a different one for another name.
    QCOMPARE(registry.registrar("A"), registry.registrar("A"));
    QVERIFY(registry.registrar("A") != registry.registrar("B"));

    FakePlugin first;
    FakePlugin second;
    // Both plug-ins register on one channel. The later registration must receive the call while
    // the first sees nothing.
    first.registerWith(registry, "A", "fenwa/fake");
    second.registerWith(registry, "B", "fenwa/fake");
    second.answer = [](FenwaMethodReply *reply) {
        PluginRegistry::answer(reply, MethodResult::success("\"second\""));
    };
    PlatformChannel channel(registry, QStringLiteral("fenwa/fake"));
    QCOMPARE(waitForTask(channel.invokeMethod("m")), QJsonValue("second"));
    QVERIFY(first.calls.isEmpty());

    // Clearing the handler with nulls makes the channel behave as one without a plug-in.
    registry.setMethodHandler("fenwa/fake", nullptr, nullptr);
    QVERIFY(failureOf<MissingPluginException>(channel.invokeMethod("m")).has_value());
}

void TestPlatformChannel::shutdownDropsOpenCallsAndReleasesEachPluginOnce() {
    auto registry = std::make_unique<PluginRegistry>(nullptr);
    FakePlugin slow;
    FakePlugin other;
    slow.registerWith(*registry, "Slow", "fenwa/slow");
    other.registerWith(*registry, "Other", "fenwa/other");
    // Holds the reply that slow's answer stores without answering, which keeps one call open
    // across the shutdown.
    FenwaMethodReply *open = nullptr;
    slow.answer = [&](FenwaMethodReply *reply) { open = reply; };
    bool completed = false;
    registry->invokeMethod("fenwa/slow", "m", "null", [&](MethodResult) { completed = true; });
    QTRY_VERIFY(open != nullptr);

    // shutdown must release both plug-ins, the one with an open call and the idle one alike.
    registry->shutdown();
    QCOMPARE(slow.released, 1);
    QCOMPARE(other.released, 1);

    // The dropped reply is not followed, and nothing reaches the caller.
    QTest::ignoreMessage(QtWarningMsg, "A plug-in answered a method call that is not open");
    // Answering the dropped reply only logs a warning, and a call made after shutdown never
    // reaches the plug-in; slow.calls stays at one.
    PluginRegistry::answer(open, MethodResult::success("null"));
    registry->invokeMethod("fenwa/slow", "m", "null", [&](MethodResult) { completed = true; });
    QTest::qWait(20);
    QVERIFY(!completed);
    QCOMPARE(slow.calls.size(), 1);

    // Destroying the registry after shutdown must not release either plug-in a second time.
    registry.reset();
    QCOMPARE(slow.released, 1);
    QCOMPARE(other.released, 1);
}

QTEST_GUILESS_MAIN(TestPlatformChannel)
#include "tst_platform_channel.moc"
