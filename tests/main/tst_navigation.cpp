// The route table and the navigator: every route resolves to a page that
// loads, unknown routes are refused, and the root view's stack follows the
// navigator's operations by name.
#include "app_context.h"
#include "app_navigator.h"
#include "main/composition.h"
#include "route_table.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// The route names, in the exact order the standard table must list them. The table test compares
// against this order position by position, and the page test makes one data row per entry, named
// after the route.
const QStringList kRoutes{
    "/main",
    "/welcome",
    "/setupLocalCloudPicker",
    "/setupLocalSignIn",
    "/setupConfigurationPicker",
    "/setupCloudSignIn",
    "/setupCloudInstallationPicker",
    "/setupComplete",
    "/settings",
    "/about",
    "/locations",
    "/editLocation",
    "/setLanguage",
    "/setTheme",
    "/cameraFullscreen",
    "/cardSettings",
    "/iconSelection",
};

// Runs one navigator operation written as "push /a", "replace /a",
// "reset /a", "pop", "popUntil /a" or "back /a" (pop, else replace by /a).
bool apply(AppNavigator &navigator, const QString &operation) {
    // Splitting on one space puts the verb first and the route second. words.value(1) gives an
    // empty string when there is no second word, as for "pop". "replace " splits into "replace"
    // and an empty route, which the refusal rows rely on.
    const QStringList words = operation.split(' ');
    const QString route = words.value(1);
    if (words[0] == "push")
        return navigator.push(route);
    if (words[0] == "replace")
        return navigator.replace(route);
    if (words[0] == "reset")
        return navigator.pushAndRemoveAll(route);
    if (words[0] == "pop")
        return navigator.pop();
    if (words[0] == "popUntil")
        return navigator.popUntil(route);
    if (words[0] == "back")
        return navigator.popOrReplace(route);
    // Any other verb stops the whole run through qFatal, so a mistyped operation in a data table
    // cannot pass as a refused one.
    qFatal("unknown operation %s", qPrintable(operation));
}

} // namespace

// QtTest runs each private slot as a test function. A slot ending in _data fills the rows for the
// slot of the same name without that suffix, and QFETCH reads one row's columns per run.
class TestNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableHoldsTheRoutesAndTheirScreens();
    void everyRouteGivesAPageThatLoads_data();
    void everyRouteGivesAPageThatLoads();
    void aScreenOfTheModuleIsFoundByItsTypeName();
    void unknownRoutesAreRefused_data();
    void unknownRoutesAreRefused();
    void operationsByName_data();
    void operationsByName();
    void poppedRoutesReportTheirResult();
    void argumentsBelongToTheirRoute();
    void theRootViewFollowsTheNavigator();
};

// Walks the standard table once and collects names and screen type names side by side. Both lists
// must then match in order, so a reordered route fails just as a missing or renamed one does.
void TestNavigation::tableHoldsTheRoutesAndTheirScreens() {
    QStringList names;
    QStringList screens;
    for (const Route &route : RouteTable::standard().routes()) {
        names << route.name;
        screens << route.screen;
    }
    QCOMPARE(names, kRoutes);
    QCOMPARE(screens,
             (QStringList{"Main", "WelcomeScreen", "SetupLocalCloudPickerScreen",
                          "SetupLocalSignInScreen", "SetupConfigurationPickerScreen",
                          "SetupCloudSignInScreen", "SetupCloudInstallationPickerScreen",
                          "SetupCompleteScreen", "SettingsScreen", "AboutScreen", "LocationsScreen",
                          "EditLocationScreen", "SettingsLanguageScreen", "SettingsThemeScreen",
                          "CameraFullScreen", "CardSettingsScreen", "IconSelectionScreen"}));
}

void TestNavigation::everyRouteGivesAPageThatLoads_data() {
    QTest::addColumn<QString>("route");
    for (const QString &route : kRoutes)
        QTest::newRow(qPrintable(route)) << route;
}

// Each route gets a page from the standard table. The page's source is compiled in a fresh engine,
// with a context bound to a navigator, and instantiated with the page's initial properties. Any
// QML error text becomes the failure message.
void TestNavigation::everyRouteGivesAPageThatLoads() {
    QFETCH(QString, route);
    const auto page = RouteTable::standard().page(route);
    QVERIFY(page.has_value());

    QQmlEngine engine;
    // The application's own QML modules live here; Qt 6.4 does not search it.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    AppContext context(nullptr);
    AppNavigator navigator;
    context.setNavigator(&navigator);
    AppContext::bind(&engine, &context);
    QQmlComponent component(&engine, page->source);
    // A component can finish loading later than its construction, so the test waits until loading
    // has ended before asking whether it is ready.
    QTRY_VERIFY(!component.isLoading());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // The created object is owned by a unique_ptr declared after the engine. It is therefore
    // destroyed before the engine at the end of each row.
    std::unique_ptr<QObject> item(component.createWithInitialProperties(page->properties));
    QVERIFY2(item, qPrintable(component.errorString()));
    // Routes whose screen is missing fall back to the placeholder page. That page must show its
    // own route in the routeName text item as plain text, so that a route name is never read as
    // markup.
    if (page->source == RouteTable::placeholderSource()) {
        auto *text = item->findChild<QObject *>("routeName");
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), route);
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
    }
}

void TestNavigation::aScreenOfTheModuleIsFoundByItsTypeName() {
    // A hand-written qmldir with module lines, a singleton, an internal type and one plain type
    // line. WelcomeScreen can be mapped from it, and AboutScreen appears nowhere. The two lookups
    // below therefore cover both a found screen and the fallback.
    const QByteArray qmldir = "module Fenwa\n"
                              "typeinfo appmain.qmltypes\n"
                              "prefer :/qt/qml/Fenwa/\n"
                              "WelcomeScreen 1.0 modules/welcome/WelcomeScreen.qml\n"
                              "singleton Theme 1.0 widgets/Theme.qml\n"
                              "internal Helper widgets/Helper.qml\n";
    // The trailing slash makes the qmldir's relative file path resolve beneath this base, giving
    // the full URL compared for "/welcome".
    const QUrl base("qrc:/qt/qml/Fenwa/");
    const RouteTable table({{"/welcome", "WelcomeScreen"}, {"/about", "AboutScreen"}},
                           routetable::parseQmldir(qmldir, base));

    const auto welcome = table.page("/welcome");
    QCOMPARE(welcome->source, QUrl("qrc:/qt/qml/Fenwa/modules/welcome/WelcomeScreen.qml"));
    QVERIFY(welcome->properties.isEmpty());
    // A screen the module does not declare yields the placeholder source, with the route passed in
    // as the routeName initial property.
    const auto about = table.page("/about");
    QCOMPARE(about->source, RouteTable::placeholderSource());
    QCOMPARE(about->properties.value("routeName").toString(), QStringLiteral("/about"));
}

void TestNavigation::unknownRoutesAreRefused_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("push, no slash") << "push welcome";
    QTest::newRow("push, other case") << "push /Welcome";
    QTest::newRow("replace, empty") << "replace ";
    QTest::newRow("reset, trailing slash") << "reset /main/";
    QTest::newRow("popUntil a route not on the stack") << "popUntil /about";
    QTest::newRow("pop the last route") << "pop";
}

// Each row starts from the same stack. Pushing two routes and popping back to "/welcome" leaves
// only "/welcome", at depth one. So "pop" targets the last route, and "popUntil /about" names a
// route that is not on the stack.
void TestNavigation::unknownRoutesAreRefused() {
    QFETCH(QString, operation);
    AppNavigator navigator;
    QVERIFY(navigator.push("/welcome"));
    QVERIFY(navigator.push("/setupLocalCloudPicker"));
    QVERIFY(navigator.popUntil("/welcome"));
    // The spy is attached only after the setup, so every stackChanged it counts comes from the
    // operation under test.
    QSignalSpy changes(&navigator, &AppNavigator::stackChanged);

    // Every refusal is expected to log a warning beginning with "Navigator: ". Marking it with
    // ignoreMessage keeps the log quiet, and QtTest also fails the row if no such warning appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Navigator: "));
    QVERIFY(!apply(navigator, operation));
    // A refused operation must leave the stack exactly as it was and emit no change signal.
    QCOMPARE(navigator.stack(), QStringList{"/welcome"});
    QCOMPARE(changes.count(), 0);
}

// Each row holds the operations applied after the stack is reset to "/welcome", followed by the
// full expected stack, listed bottom first.
void TestNavigation::operationsByName_data() {
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("stack");
    QTest::newRow("push") << QStringList{"push /main", "push /settings"}
                          << QStringList{"/welcome", "/main", "/settings"};
    // replace swaps only the top route, so the same route may sit on the stack twice.
    QTest::newRow("replace the top")
        << QStringList{"push /setupLocalCloudPicker", "replace /welcome"}
        << QStringList{"/welcome", "/welcome"};
    QTest::newRow("replace the whole stack")
        << QStringList{"push /setupLocalSignIn", "push /setupComplete", "reset /main"}
        << QStringList{"/main"};
    QTest::newRow("pop") << QStringList{"push /main", "push /about", "pop"}
                         << QStringList{"/welcome", "/main"};
    QTest::newRow("pop back to a route")
        << QStringList{"push /main", "push /settings", "push /setTheme", "popUntil /main"}
        << QStringList{"/welcome", "/main"};
    // popUntil naming the route already on top succeeds and removes nothing.
    QTest::newRow("pop back to the top itself")
        << QStringList{"push /main", "popUntil /main"} << QStringList{"/welcome", "/main"};
    // With "/main" on the stack twice, popUntil stops at the one nearest the top and removes only
    // "/about".
    QTest::newRow("pop back to the nearest of two")
        << QStringList{"push /main", "push /locations", "push /main", "push /about",
                       "popUntil /main"}
        << QStringList{"/welcome", "/main", "/locations", "/main"};
    // back pops when there is a screen below. The route it names is used only when the stack holds
    // a single route.
    QTest::newRow("back with a screen below")
        << QStringList{"push /setupLocalCloudPicker", "push /setupLocalSignIn", "back /welcome"}
        << QStringList{"/welcome", "/setupLocalCloudPicker"};
    // As after Add another of a local setup: the screen is alone.
    QTest::newRow("back from the only route")
        << QStringList{"reset /setupLocalCloudPicker", "back /welcome"} << QStringList{"/welcome"};
}

void TestNavigation::operationsByName() {
    QFETCH(QStringList, operations);
    QFETCH(QStringList, stack);
    AppNavigator navigator;
    // pushAndRemoveAll gives every row the same one-route base, so each expected stack starts at
    // "/welcome" unless the row resets it.
    QVERIFY(navigator.pushAndRemoveAll("/welcome"));
    for (const QString &operation : operations)
        QVERIFY2(apply(navigator, operation), qPrintable(operation));
    QCOMPARE(navigator.stack(), stack);
    // The derived accessors must agree with the stack: depth is its size, currentRoute is its last
    // entry, and canPop holds only above depth one.
    QCOMPARE(navigator.depth(), stack.size());
    QCOMPARE(navigator.currentRoute(), stack.last());
    QCOMPARE(navigator.canPop(), stack.size() > 1);
}

// The stack is "/main", "/cardSettings", "/iconSelection". The spy is attached after these pushes,
// so it sees only the pops below.
void TestNavigation::poppedRoutesReportTheirResult() {
    AppNavigator navigator;
    navigator.push("/main");
    navigator.push("/cardSettings");
    navigator.push("/iconSelection");
    QSignalSpy popped(&navigator, &AppNavigator::popped);

    // pop with a value must emit popped once, carrying the removed route and that value.
    QVERIFY(navigator.pop(QStringLiteral("2-Lights/bulb-off.svg")));
    QCOMPARE(popped.count(), 1);
    QCOMPARE(popped[0][0].toString(), QStringLiteral("/iconSelection"));
    QCOMPARE(popped[0][1].toString(), QStringLiteral("2-Lights/bulb-off.svg"));

    // Pushing again restores the three-route stack, so popUntil("/main") removes two routes and
    // must emit popped twice, top first.
    navigator.push("/iconSelection");
    popped.clear();
    QVERIFY(navigator.popUntil("/main"));
    QCOMPARE(popped.count(), 2); // top first
    QCOMPARE(popped[0][0].toString(), QStringLiteral("/iconSelection"));
    QCOMPARE(popped[1][0].toString(), QStringLiteral("/cardSettings"));
    // popUntil passes no result, so the value carried by the popped signal is an invalid QVariant.
    QVERIFY(!popped[0][1].isValid());
}

// Each route keeps the argument it was pushed with. A replace gives the new top its own argument,
// and popping back brings up the 1 stored with "/main".
void TestNavigation::argumentsBelongToTheirRoute() {
    AppNavigator navigator;
    navigator.push("/main", 1);
    navigator.push("/editLocation", QVariantMap{{"id", 7}});
    QCOMPARE(navigator.arguments().toMap().value("id").toInt(), 7);
    navigator.replace("/cardSettings", QStringLiteral("function"));
    QCOMPARE(navigator.arguments().toString(), QStringLiteral("function"));
    navigator.pop();
    QCOMPARE(navigator.arguments().toInt(), 1);
}

// The root QML view is driven only through the navigator. The item named navigatorStack is read
// through its busy, currentItem and depth properties until it shows each expected state.
void TestNavigation::theRootViewFollowsTheNavigator() {
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    AppContext context(nullptr);
    // Bare pages only, whatever screens the module has: they show their route.
    const RouteTable table(RouteTable::standard().routes(), {});
    AppNavigator navigator(table);
    context.setNavigator(&navigator);
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    AppContext::bind(view.engine(), &context);
    // The stack is set before the view loads, so on load the root must show the navigator's
    // existing state: "/welcome" at depth 1.
    navigator.pushAndRemoveAll("/welcome");
    view.setSource(Composition::appSource());
    QCOMPARE(view.status(), QQuickView::Ready);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    auto *stack = view.rootObject()->findChild<QQuickItem *>("navigatorStack");
    QVERIFY(stack);
    // Returns an empty string while the stack is busy. QTRY_COMPARE then keeps retrying through
    // transitions instead of seeing a half-finished state.
    auto shown = [stack] {
        // The route of the page on top and the stack's depth, once it settled.
        if (stack->property("busy").toBool())
            return QString();
        auto *top = stack->property("currentItem").value<QQuickItem *>();
        return QStringLiteral("%1 %2")
            .arg(top ? top->property("routeName").toString() : QString())
            .arg(stack->property("depth").toInt());
    };
    QTRY_COMPARE(shown(), QStringLiteral("/welcome 1"));

    // Two pushes in a row, with no wait between them, must still end at depth 3 with the last
    // route on top.
    navigator.push("/setupLocalCloudPicker");
    navigator.push("/setupLocalSignIn");
    QTRY_COMPARE(shown(), QStringLiteral("/setupLocalSignIn 3"));
    navigator.replace("/setupComplete");
    QTRY_COMPARE(shown(), QStringLiteral("/setupComplete 3"));
    navigator.pop();
    QTRY_COMPARE(shown(), QStringLiteral("/setupLocalCloudPicker 2"));
    navigator.push("/main");
    navigator.push("/settings");
    // Two pushes followed by popUntil back to the same route. The view must return to
    // "/setupLocalCloudPicker 2" after several quick operations.
    navigator.popUntil("/setupLocalCloudPicker");
    QTRY_COMPARE(shown(), QStringLiteral("/setupLocalCloudPicker 2"));
    navigator.pushAndRemoveAll("/main");
    QTRY_COMPARE(shown(), QStringLiteral("/main 1"));
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
