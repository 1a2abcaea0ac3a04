// The root view's palette cross-fade and the lifecycle listener.
#include "app_context.h"
#include "app_lifecycle_state_listener.h"
#include "app_navigator.h"
#include "main/composition.h"
#include "route_table.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

namespace {

QColor centre(QQuickView &view) {
    const QImage image = view.grabWindow();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Near enough for a blend that has (almost) not started or has ended.
bool near(const QColor &a, const QColor &b) {
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
           std::abs(a.blue() - b.blue()) <= 12;
}

} // namespace

class TestRootView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paletteChangeFadesTheOldLookOut_data();
    void paletteChangeFadesTheOldLookOut();
    void resumingReportsOneLifecycleChange();
};

void TestRootView::paletteChangeFadesTheOldLookOut_data() {
    QTest::addColumn<int>("fadeMs");
    QTest::newRow("the real 200 ms") << int(AppContext::kPaletteFadeDuration.count());
    QTest::newRow("a slow fade, to see it midway") << 3000;
}

void TestRootView::paletteChangeFadesTheOldLookOut() {
    QFETCH(int, fadeMs);
    const RouteTable table(
        {{"/welcome", "Probe"}, {"/about", "Probe"}},
        {{"Probe", QUrl::fromLocalFile(QStringLiteral(FENWA_TESTS_DIR "/main/PaletteProbe.qml"))}});
    AppNavigator navigator(table);
    navigator.push("/welcome");
    navigator.push("/about");
    AppContext context(nullptr);
    context.setNavigator(&navigator);
    context.setPaletteFadeDuration(std::chrono::milliseconds(fadeMs));
    context.setPalette(QColor(Qt::red));

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    AppContext::bind(view.engine(), &context);
    // The root view now shows QML types of the module from other folders.
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setSource(Composition::appSource());
    QCOMPARE(view.status(), QQuickView::Ready);
    view.resize(200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *fade = view.rootObject()->findChild<QQuickItem *>("paletteFade");
    auto *stack = view.rootObject()->findChild<QQuickItem *>("navigatorStack");
    QVERIFY(fade && stack);
    QTRY_VERIFY(!stack->property("busy").toBool());
    QTRY_VERIFY2(near(centre(view), Qt::red), qPrintable(centre(view).name()));
    QVERIFY(!fade->isVisible());

    QElapsedTimer clock;
    clock.start();
    context.setPalette(QColor(Qt::blue));

    // At first the old look covers the new one...
    QVERIFY(fade->isVisible());
    if (fadeMs >= 1000) {
        QVERIFY(near(centre(view), Qt::red));
        // ... then both show through each other ...
        QTest::qWait(fadeMs / 2);
        const QColor midway = centre(view);
        QVERIFY2(!near(midway, Qt::red) && !near(midway, Qt::blue), qPrintable(midway.name()));
    }
    // ... until only the new one is left, the stack as it was.
    QTRY_VERIFY_WITH_TIMEOUT(!fade->isVisible(), fadeMs + 2000);
    QVERIFY(clock.elapsed() >= fadeMs - 20);
    QVERIFY(near(centre(view), Qt::blue));
    QCOMPARE(navigator.stack(), (QStringList{"/welcome", "/about"}));
    QCOMPARE(stack->property("depth").toInt(), 2);
}

void TestRootView::resumingReportsOneLifecycleChange() {
    // The offscreen platform never leaves the active state by itself, so the
    // test sends what Qt sends when the user switches away and back.
    AppLifecycleStateListener listener;
    QCOMPARE(listener.state(), QGuiApplication::applicationState());
    QSignalSpy changes(&listener, &AppLifecycleStateListener::lifecycleChanged);

    const Qt::ApplicationState start = listener.state();
    const Qt::ApplicationState away =
        start == Qt::ApplicationInactive ? Qt::ApplicationHidden : Qt::ApplicationInactive;
    Q_EMIT qGuiApp->applicationStateChanged(away);
    Q_EMIT qGuiApp->applicationStateChanged(away);
    QCOMPARE(changes.count(), 1);
    changes.clear();

    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes[0][0].value<Qt::ApplicationState>(), Qt::ApplicationActive);
    QCOMPARE(listener.state(), Qt::ApplicationActive);
}

QTEST_MAIN(TestRootView)
#include "tst_root_view.moc"
