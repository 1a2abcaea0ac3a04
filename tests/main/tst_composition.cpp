// The composition step: the first route, and a store that cannot be opened.
#include "main/composition.h"
#include "persistence/store_error.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using testsupport::waitForTask;

class TestComposition : public QObject {
    Q_OBJECT

private slots:
    void firstRouteFollowsTheLastUsedLocation_data();
    void firstRouteFollowsTheLastUsedLocation();
    void aStoreThatCannotBeOpenedShowsAPageSayingSo();
};

void TestComposition::firstRouteFollowsTheLastUsedLocation_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("route");
    QTest::newRow("a visible last used location") << true << "/main";
    QTest::newRow("none, or only hidden ones") << false << "/welcome";
}

void TestComposition::firstRouteFollowsTheLastUsedLocation() {
    QFETCH(bool, visible);
    QFETCH(QString, route);
    QTemporaryDir storeDirectory;
    QQuickView view;
    Composition::Seams seams;
    seams.openStore = [&](Store &store) { store.init(storeDirectory.path()); };
    seams.lastUsedLocationIsVisible = [visible] { return visible; };
    Composition composition(AppSettings::defaults(), view, seams);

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
            composition.connectionBloc());
    QCOMPARE(context.navigator(), composition.navigator());
    QCOMPARE(context.toastService(), composition.toastService());
    QCOMPARE(context.translationService(), composition.translationService());
    QCOMPARE(context.connectionBloc(), composition.connectionBloc());
    QCOMPARE(composition.translationService()->locale(), TranslationLocale::en_US);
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

QTEST_MAIN(TestComposition)
#include "tst_composition.moc"
