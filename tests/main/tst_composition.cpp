// The composition step on the real store: the first route, the palette the
// root view draws with, and a store that cannot be opened.
#include "main/composition.h"
#include "persistence/store_error.h"
#include "support/app_store.h"
#include "support/sample_locations.h"
#include "support/wait_for_task.h"
#include "theme/app_theme.h"
#include "theme/system_theme_source.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using testsupport::waitForTask;

Q_DECLARE_METATYPE(QList<Location>)

namespace {

// Every server the application may reach is on a loopback address where
// nothing listens, so no test leaves the machine.
AppSettings compositionSettings() {
    AppSettings settings = AppSettings::defaults();
    settings.cloudApiBaseUrl = QUrl(QStringLiteral("https://127.0.0.93:9/api"));
    settings.brokerHost = QStringLiteral("127.0.0.93");
    settings.statusFeedUrl = QUrl(QStringLiteral("https://127.0.0.93:9/brelvo.json"));
    settings.demoHost = QStringLiteral("127.0.0.93");
    return settings;
}

Location hidden(Location location) {
    location.hidden = true;
    return location;
}

Composition::Seams storeIn(const QString &directory) {
    Composition::Seams seams;
    seams.openStore = [directory](Store &store) { store.init(directory); };
    return seams;
}

QPalette rootPalette(QQuickView &view) {
    // Item.palette is a QQuickPalette; its colours are the active group's.
    auto *palette = qvariant_cast<QObject *>(view.rootObject()->property("palette"));
    if (!palette)
        return {};
    QPalette colours;
    colours.setColor(QPalette::Window, palette->property("window").value<QColor>());
    colours.setColor(QPalette::WindowText, palette->property("windowText").value<QColor>());
    colours.setColor(QPalette::Button, palette->property("button").value<QColor>());
    return colours;
}

bool sameColours(const QPalette &shown, const QPalette &expected) {
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button}) {
        if (shown.color(role) != expected.color(QPalette::Active, role))
            return false;
    }
    return true;
}

} // namespace

class TestComposition : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstRouteFollowsTheLastUsedLocation_data();
    void firstRouteFollowsTheLastUsedLocation();
    void aStoreThatCannotBeOpenedShowsAPageSayingSo();
    void aSecondInstanceOnTheSameStoreShowsThePageSayingSo();
    void theStoredPaletteAndItsChangesReachTheRootView();
};

void TestComposition::firstRouteFollowsTheLastUsedLocation_data() {
    QTest::addColumn<QList<Location>>("stored");
    QTest::addColumn<QString>("route");
    const Location local = testsupport::sampleLocalLocation(1600000, QStringLiteral("127.0.0.93"));
    const Location cloud = testsupport::sampleCloudLocation();
    QTest::newRow("an empty store") << QList<Location>{} << "/welcome";
    QTest::newRow("one visible location") << QList<Location>{local} << "/main";
    QTest::newRow("only hidden ones, after a logout")
        << QList<Location>{hidden(cloud), hidden(testsupport::sampleCloudLocation(1700001, 4243))}
        << "/welcome";
    // The most recently used location is hidden; an older visible one is
    // still there to go back to.
    QTest::newRow("a visible one behind a newer hidden one")
        << QList<Location>{local, hidden(cloud)} << "/main";
}

void TestComposition::firstRouteFollowsTheLastUsedLocation() {
    QFETCH(QList<Location>, stored);
    QFETCH(QString, route);
    testsupport::AppStore store;
    QVERIFY2(store.open(), qPrintable(store.errorString()));
    waitForTask(store.location().saveAll(stored));
    store.close();

    QQuickView view;
    Composition composition(compositionSettings(), view, storeIn(store.directory()));
    waitForTask(composition.run());

    QCOMPARE(composition.initialRoute(), route);
    QCOMPARE(composition.navigator()->stack(), QStringList{route});
    QCOMPARE(view.source(), Composition::appSource());
    QCOMPARE(view.status(), QQuickView::Ready);
    auto *stack = view.rootObject()->findChild<QQuickItem *>("navigatorStack");
    QVERIFY(stack);
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    QCOMPARE(view.rootObject()->property("title").toString(), QStringLiteral("FENWA 3"));

    // What the root view provides to the screens.
    AppContext &context = composition.context();
    QVERIFY(composition.toastService() && composition.translationService() &&
            composition.connectionBloc() && composition.appBloc() && composition.paletteBloc());
    QCOMPARE(context.navigator(), composition.navigator());
    QCOMPARE(context.toastService(), composition.toastService());
    QCOMPARE(context.translationService(), composition.translationService());
    QCOMPARE(context.connectionBloc(), composition.connectionBloc());
    QCOMPARE(context.appBloc(), composition.appBloc());
    QCOMPARE(context.paletteBloc(), composition.paletteBloc());
    QCOMPARE(composition.translationService()->locale(), TranslationLocale::en_US);
    // The state holders work on the store that was opened.
    QCOMPARE(&composition.appBloc()->locationRepository(), composition.locationRepository());
    QCOMPARE(composition.locationRepository()->getAllAndSortViaLastUsed(true).size(),
             stored.size());
    // The root view's cameras, and the readers every video card of it uses.
    QVERIFY(composition.camerasBloc() && composition.cameraReaders());
    QCOMPARE(view.engine()->singletonInstance<CameraReaders *>(
                 qmlTypeId("Fenwa.Widgets", 1, 0, "CameraReaders")),
             composition.cameraReaders());
}

void TestComposition::aStoreThatCannotBeOpenedShowsAPageSayingSo() {
    QTemporaryDir storeDirectory;
    const QString record = QDir(storeDirectory.path()).filePath("location.hive");
    {
        QFile file(record);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("stored data");
    }
    QQuickView view;
    Composition::Seams seams;
    seams.openStore = [&](Store &store) {
        store.init(storeDirectory.path());
        throw StoreError("The box \"location\" is in use by another process.");
    };
    Composition composition(AppSettings::defaults(), view, seams);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^The store cannot be opened: The box \"location\""));
    waitForTask(composition.run());

    // Nothing else was built, nothing was removed, and the page tells why.
    QVERIFY(composition.navigator() == nullptr);
    QVERIFY(composition.connectionBloc() == nullptr);
    QCOMPARE(view.source(), Composition::storeUnavailableSource());
    QCOMPARE(view.status(), QQuickView::Ready);
    auto *error = view.rootObject()->findChild<QObject *>("storeError");
    QVERIFY(error);
    QCOMPARE(error->property("text").toString(),
             QStringLiteral("The box \"location\" is in use by another process."));
    QCOMPARE(error->property("textFormat").toInt(), int(Qt::PlainText));
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("stored data"));
}

void TestComposition::aSecondInstanceOnTheSameStoreShowsThePageSayingSo() {
    testsupport::AppStore first;
    QVERIFY2(first.open(), qPrintable(first.errorString()));
    const Location stored = testsupport::sampleLocalLocation(1600000, QStringLiteral("127.0.0.93"));
    waitForTask(first.location().saveAll({stored}));

    {
        QQuickView view;
        Composition second(compositionSettings(), view, storeIn(first.directory()));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^The store cannot be opened: .*another process"));
        waitForTask(second.run());

        QVERIFY(second.navigator() == nullptr);
        QVERIFY(second.appBloc() == nullptr);
        QCOMPARE(view.source(), Composition::storeUnavailableSource());
        QCOMPARE(view.status(), QQuickView::Ready);
        auto *error = view.rootObject()->findChild<QObject *>("storeError");
        QVERIFY(error);
        QVERIFY2(error->property("text").toString().contains("another process"),
                 qPrintable(error->property("text").toString()));
    }

    // The running instance still has its data, and once it lets go the
    // next start opens every box (the failed one held none of them).
    QCOMPARE(first.location().getAllAndSortViaLastUsed().size(), 1);
    first.close();
    QQuickView view;
    Composition next(compositionSettings(), view, storeIn(first.directory()));
    waitForTask(next.run());
    QCOMPARE(view.source(), Composition::appSource());
    QCOMPARE(next.initialRoute(), QStringLiteral("/main"));
}

void TestComposition::theStoredPaletteAndItsChangesReachTheRootView() {
    testsupport::AppStore store;
    QVERIFY2(store.open(), qPrintable(store.errorString()));
    waitForTask(store.preferences().savePalette(AppPaletteVariant::TavorBlackDark));
    store.close();

    QQuickView view;
    Composition composition(compositionSettings(), view, storeIn(store.directory()));
    composition.context().setPaletteFadeDuration(std::chrono::milliseconds(0));
    waitForTask(composition.run());
    QCOMPARE(view.status(), QQuickView::Ready);

    const AppPalette dark =
        AppPalette::fromVariant(AppPaletteVariant::TavorBlackDark, SystemThemeSource::platform());
    QTRY_COMPARE(composition.paletteBloc()->state().palette, dark);
    QCOMPARE(composition.context().palette().value<AppPalette>(), dark);
    QTRY_VERIFY(sameColours(rootPalette(view), AppTheme::fromPalette(dark).palette));
    // The first screen draws with it too.
    auto *text = view.rootObject()->findChild<QObject *>("welcomeTitle");
    QTRY_VERIFY(text);
    QTRY_COMPARE(text->property("color").value<QColor>(), dark.onBackground());

    composition.paletteBloc()->changePalette(QStringLiteral("BrelvoLight"));
    const AppPalette light = AppPalette();
    QTRY_COMPARE(composition.context().palette().value<AppPalette>(), light);
    QTRY_VERIFY(sameColours(rootPalette(view), AppTheme::fromPalette(light).palette));
    QTRY_COMPARE(text->property("color").value<QColor>(), light.onBackground());
    // The change kept the navigation stack.
    QCOMPARE(composition.navigator()->stack(), QStringList{"/welcome"});
}

QTEST_MAIN(TestComposition)
#include "tst_composition.moc"
