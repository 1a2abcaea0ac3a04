// The entry point's window arrangement, as a window-management plug-in sees
// it, and the composition step it runs.
#include "main/entry_point.h"
#include "main/plugin_registry.h"
#include "support/log_capture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers like a window manager whose window starts in the given states, and
// records every call as "method" or "method {arguments}".
struct FakeWindowManager {
    bool fullScreen = false;
    bool maximized = false;
    bool minimized = false;
    QStringList calls;

    static void handle(const char *method, const char *arguments, FenwaMethodReply *reply,
                       void *data) {
        auto *self = static_cast<FakeWindowManager *>(data);
        const QString name = QString::fromUtf8(method);
        const QByteArray args(arguments);
        self->calls.append(args == "null" ? name : name + ' ' + QString::fromUtf8(args));
        QByteArray result = "null";
        if (name == "isFullScreen")
            result = self->fullScreen ? "true" : "false";
        else if (name == "isMaximized")
            result = self->maximized ? "true" : "false";
        else if (name == "isMinimized")
            result = self->minimized ? "true" : "false";
        PluginRegistry::answer(reply, MethodResult::success(result));
    }
};

QString sizeCall(qreal ratio) {
    const QJsonObject arguments{
        {"width", 1040.0}, {"height", 786.0}, {"devicePixelRatio", ratio}, {"animate", false}};
    return "setSize " + QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
}

QQuickItem *findItem(QQuickView &view, const char *name) {
    return view.rootObject() ? view.rootObject()->findChild<QQuickItem *>(name) : nullptr;
}

} // namespace

class TestEntryPoint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void windowOperationsComeInOrder_data();
    void windowOperationsComeInOrder();
    void withoutTheWindowPluginTheApplicationStillStarts();

private:
    Composition::Seams seams();
    std::unique_ptr<QTemporaryDir> m_storeDirectory;
};

void TestEntryPoint::init() {
    m_storeDirectory = std::make_unique<QTemporaryDir>();
}

Composition::Seams TestEntryPoint::seams() {
    Composition::Seams seams;
    seams.openStore = [dir = m_storeDirectory->path()](Store &store) { store.init(dir); };
    return seams;
}

void TestEntryPoint::windowOperationsComeInOrder_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<QStringList>("leaving");
    QTest::newRow("normal window") << false << false << false << QStringList{};
    QTest::newRow("full screen") << true << false << false
                                 << QStringList{R"(setFullScreen {"isFullScreen":false})"};
    QTest::newRow("maximised") << false << true << false << QStringList{"unmaximize"};
    QTest::newRow("minimised") << false << false << true << QStringList{"restore"};
    QTest::newRow("everything at once")
        << true << true << true
        << QStringList{R"(setFullScreen {"isFullScreen":false})", "unmaximize", "restore"};
}

void TestEntryPoint::windowOperationsComeInOrder() {
    QFETCH(bool, fullScreen);
    QFETCH(bool, maximized);
    QFETCH(bool, minimized);
    QFETCH(QStringList, leaving);

    QQuickView view;
    PluginRegistry plugins(nullptr);
    FakeWindowManager windowManager{fullScreen, maximized, minimized, {}};
    plugins.setMethodHandler(WindowManager::channelName, &FakeWindowManager::handle,
                             &windowManager);
    EntryPoint entryPoint(plugins, view, {}, seams());
    entryPoint.start();
    QVERIFY(windowManager.calls.isEmpty()); // the entry point starts in a later turn

    QTRY_COMPARE(windowManager.calls.size(), 9 + leaving.size());
    // Not resizable is asked for without waiting for the arrangement, so it
    // comes right after the first request of the arrangement.
    QStringList expected{"ensureInitialized", "waitUntilReadyToShow",
                         R"(setResizable {"isResizable":false})", "isFullScreen"};
    if (fullScreen)
        expected << leaving.takeFirst();
    expected << "isMaximized";
    if (maximized)
        expected << leaving.takeFirst();
    expected << "isMinimized";
    if (minimized)
        expected << leaving.takeFirst();
    expected << sizeCall(view.devicePixelRatio()) << "show"
             << "focus";
    QCOMPARE(windowManager.calls, expected);

    // The composition ran too: the root view shows the first route.
    QTRY_VERIFY(findItem(view, "navigatorStack") != nullptr);
}

void TestEntryPoint::withoutTheWindowPluginTheApplicationStillStarts() {
    QQuickView view;
    PluginRegistry plugins(nullptr);
    testsupport::LogCapture log;
    EntryPoint entryPoint(plugins, view, {}, seams());
    entryPoint.start();

    QTRY_VERIFY(findItem(view, "navigatorStack") != nullptr);
    QCOMPARE(entryPoint.composition().initialRoute(), QStringLiteral("/welcome"));
    // One line for the missing plug-in, one for each arrangement that failed.
    auto count = [&log](const QString &text) { return log.messages().filter(text).size(); };
    QTRY_COMPARE(count("Uncaught error in window set-up"), 2);
    QCOMPARE(count("The window cannot be arranged: MissingPluginException(No implementation "
                   "found for method ensureInitialized on channel fenwa/window_manager)"),
             1);
}

QTEST_MAIN(TestEntryPoint)
#include "tst_entry_point.moc"
