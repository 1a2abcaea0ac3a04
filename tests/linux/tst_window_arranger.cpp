// The Linux window-management plug-in on a real Qt window: sizes, states,
// showing, and what it refuses.
#include "plugins/window_manager_plugin.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QTest>
#include <QWindow>

namespace {

QJsonValue result(const WindowArranger::Outcome &outcome) {
    return outcome.result.value_or(QJsonValue(QJsonValue::Undefined));
}

} // namespace

class TestWindowArranger : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aFixedSizeFollowsEveryNewSize();
    void leavingStatesKeepsAHiddenWindowHidden_data();
    void leavingStatesKeepsAHiddenWindowHidden();
    void showRestoresAndActivates();
    void refusedCalls_data();
    void refusedCalls();
    void withoutWindowEveryCallFails();

private:
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<WindowArranger> m_arranger;
};

void TestWindowArranger::init() {
    m_window = std::make_unique<QWindow>();
    m_window->resize(1280, 720);
    m_arranger = std::make_unique<WindowArranger>([this] { return m_window.get(); });
}

void TestWindowArranger::cleanup() {
    m_arranger.reset();
    m_window.reset();
}

void TestWindowArranger::aFixedSizeFollowsEveryNewSize() {
    QCOMPARE(result(m_arranger->call("isResizable", {})), QJsonValue(true));
    QVERIFY(m_arranger->call("setResizable", QJsonObject{{"isResizable", false}}).result);
    QCOMPARE(result(m_arranger->call("isResizable", {})), QJsonValue(false));
    QCOMPARE(m_window->minimumSize(), QSize(1280, 720));
    QCOMPARE(m_window->maximumSize(), QSize(1280, 720));

    const QJsonObject size{{"width", 1040}, {"height", 786}, {"devicePixelRatio", 2.0}};
    QVERIFY(m_arranger->call("setSize", size).result);
    QCOMPARE(m_window->size(), QSize(1040, 786)); // logical: Qt applies the ratio
    QCOMPARE(m_window->minimumSize(), QSize(1040, 786));
    QCOMPARE(m_window->maximumSize(), QSize(1040, 786));

    QVERIFY(m_arranger->call("setResizable", QJsonObject{{"isResizable", true}}).result);
    QCOMPARE(m_window->minimumSize(), QSize(0, 0));
    QVERIFY(m_window->maximumSize().width() > 100000);
    QVERIFY(m_arranger->call("setSize", QJsonObject{{"width", 800}, {"height", 600}}).result);
    QCOMPARE(m_window->size(), QSize(800, 600));
    QCOMPARE(m_window->minimumSize(), QSize(0, 0));
}

void TestWindowArranger::leavingStatesKeepsAHiddenWindowHidden_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QJsonValue>("arguments");
    QTest::newRow("full screen") << int(Qt::WindowFullScreen) << "isFullScreen"
                                 << "setFullScreen"
                                 << QJsonValue(QJsonObject{{"isFullScreen", false}});
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << "isMaximized"
                               << "unmaximize" << QJsonValue();
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << "isMinimized"
                               << "restore" << QJsonValue();
}

void TestWindowArranger::leavingStatesKeepsAHiddenWindowHidden() {
    QFETCH(int, state);
    QFETCH(QString, query);
    QFETCH(QString, leave);
    QFETCH(QJsonValue, arguments);
    m_window->setWindowStates(Qt::WindowStates(state));
    QCOMPARE(result(m_arranger->call(query, {})), QJsonValue(true));

    QVERIFY(m_arranger->call(leave, arguments).result);
    QCOMPARE(result(m_arranger->call(query, {})), QJsonValue(false));
    QVERIFY(!m_window->isVisible());
}

void TestWindowArranger::showRestoresAndActivates() {
    m_window->setWindowStates(Qt::WindowMinimized);
    QVERIFY(m_arranger->call("show", {}).result);
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->windowStates().testFlag(Qt::WindowMinimized));
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_window.get());
    QVERIFY(m_arranger->call("focus", {}).result);
    QCOMPARE(QGuiApplication::focusWindow(), m_window.get());
}

void TestWindowArranger::refusedCalls_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonValue>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("size without arguments") << "setSize" << QJsonValue() << "bad-arguments";
    QTest::newRow("size without height")
        << "setSize" << QJsonValue(QJsonObject{{"width", 1040}}) << "bad-arguments";
    QTest::newRow("size of zero") << "setSize"
                                  << QJsonValue(QJsonObject{{"width", 0}, {"height", 786}})
                                  << "bad-arguments";
    QTest::newRow("negative size")
        << "setSize" << QJsonValue(QJsonObject{{"width", -1040}, {"height", 786}})
        << "bad-arguments";
    QTest::newRow("huge size") << "setSize"
                               << QJsonValue(QJsonObject{{"width", 1e12}, {"height", 786}})
                               << "bad-arguments";
    QTest::newRow("size as texts")
        << "setSize" << QJsonValue(QJsonObject{{"width", "1040"}, {"height", "786"}})
        << "bad-arguments";
    QTest::newRow("full screen without a boolean")
        << "setFullScreen" << QJsonValue(QJsonObject{{"isFullScreen", 1}}) << "bad-arguments";
    QTest::newRow("resizable without a boolean")
        << "setResizable" << QJsonValue(QJsonObject{}) << "bad-arguments";
}

void TestWindowArranger::refusedCalls() {
    QFETCH(QString, method);
    QFETCH(QJsonValue, arguments);
    QFETCH(QString, error);
    const WindowArranger::Outcome outcome = m_arranger->call(method, arguments);
    QVERIFY(!outcome.result);
    QCOMPARE(QString::fromLatin1(outcome.errorCode), error);
    QCOMPARE(m_window->size(), QSize(1280, 720));
    QCOMPARE(m_window->windowStates(), Qt::WindowNoState);
    QCOMPARE(m_window->minimumSize(), QSize(0, 0));
}

void TestWindowArranger::withoutWindowEveryCallFails() {
    WindowArranger arranger([] { return nullptr; });
    const WindowArranger::Outcome outcome = arranger.call("show", {});
    QVERIFY(!outcome.result);
    QCOMPARE(QString::fromLatin1(outcome.errorCode), QStringLiteral("no-window"));
    QVERIFY(!m_arranger->call("setTitleBarStyle", {}).known);
}

QTEST_MAIN(TestWindowArranger)
#include "tst_window_arranger.moc"
