// The typed path from the state holders to QML, on the real AppBloc and
// ConnectionBloc with the real store and a fake central unit: QML reads the
// states through the adaptors' gadget properties (with qmllint's types) and
// sends events through their invokables.

#include "ui/app_stage.h"

#include "support/fake_central_unit.h"

#include <QTest>

using functiontest::makeFunction;

namespace {

// The fake unit listens on this loopback address; if it cannot start, initTestCase stops with the
// unit's errorString().
const QString StateHoldersUnitHost = QStringLiteral("127.0.0.100");

// Each readonly property binds to the blocs' current states, so it re-evaluates when a bloc
// publishes; askedFor is the one writable input, feeding isFavorite(), and the two functions
// forward to the blocs' invokables.
const QByteArray Probe = R"(
import QtQml
import Fenwa

QtObject {
    readonly property appState app: AppContext.appBloc.state
    readonly property connectionState connection: AppContext.connectionBloc.state

    readonly property bool hasLocation: app.hasActiveLocation
    readonly property string locationName: app.activeLocation.displayName
    readonly property int locationCount: app.locations.length
    readonly property var favourites: app.activeLocation.favorites
    readonly property string locale: app.preferences.locale
    readonly property string filter: app.roomSectionfilter
    readonly property bool established: connection.status === Connection.ConnectionStatus.established
    readonly property bool local: connection.type === Connection.ConnectionType.local
    readonly property int functionCount: AppContext.functions.count

    property int askedFor: 0
    readonly property bool isFavourite: app.isFavorite(askedFor)

    function tapStar(functionId) {
        AppContext.appBloc.functionFavoriteTapped(functionId);
    }
    function filterTo(section) {
        AppContext.appBloc.filterChanged(section);
    }
}
)";

} // namespace

class TestStateHoldersInQml : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The fake unit is started once for the whole case, while each test builds its own stage in
    // stage_.
    void initTestCase();
    void cleanup();

    void qmlReadsTheStatesAndSendsEvents();

private:
    testsupport::FakeCentralUnit unit_;
    std::unique_ptr<uitest::AppStage> stage_;
};

void TestStateHoldersInQml::initTestCase() {
    QVERIFY2(unit_.start(StateHoldersUnitHost), qPrintable(unit_.errorString()));
}

// Stops the stage before releasing it, so a failed test does not leave it running for the next
// one.
void TestStateHoldersInQml::cleanup() {
    if (stage_)
        stage_->stop();
    stage_.reset();
}

void TestStateHoldersInQml::qmlReadsTheStatesAndSendsEvents() {
    const VexoFunction hall = makeFunction(QStringLiteral("Hall light"), FunctionType::RELAY, 5);
    const VexoFunction porch = makeFunction(QStringLiteral("Porch light"), FunctionType::RELAY, 6);
    stage_ = std::make_unique<uitest::AppStage>();
    // Starts the stage against the fake unit with both functions, so functionCount below must read
    // 2.
    QVERIFY(stage_->start(unit_, {hall, porch}, 2));
    QObject *probe = stage_->load(Probe);
    // load() returns null on a QML error and leaves the reason in stage_->error.
    QVERIFY2(probe, qPrintable(stage_->error));

    // The states as the blocs hold them (the unit answers loads 5 and 6).
    QVERIFY(probe->property("hasLocation").toBool());
    QCOMPARE(probe->property("locationName").toString(), QStringLiteral("Test house"));
    QCOMPARE(probe->property("locationCount").toInt(), 1);
    QCOMPARE(probe->property("locale").toString(), QStringLiteral("en_US"));
    QCOMPARE(probe->property("filter").toString(), QString());
    // The connection becomes established asynchronously after start, so this property is polled
    // while the others are already set at load.
    QTRY_VERIFY(probe->property("established").toBool());
    QVERIFY(probe->property("local").toBool());
    QCOMPARE(probe->property("functionCount").toInt(), 2);
    QVERIFY(probe->property("favourites").toList().isEmpty());

    // An event from QML reaches the bloc, and its new state comes back.
    probe->setProperty("askedFor", porch.id());
    // Porch is not yet a favourite because the active location's favourite list starts empty.
    QVERIFY(!probe->property("isFavourite").toBool());
    QVERIFY(QMetaObject::invokeMethod(probe, "tapStar", Q_ARG(QVariant, porch.id())));
    // The tap goes through the bloc and its new state arrives later, so isFavourite is polled.
    QTRY_VERIFY(probe->property("isFavourite").toBool());
    // The bloc's C++ state and the QML list both hold porch's id alone.
    QCOMPARE(stage_->fixture.app->state().activeLocation->favorites, QList<int>{porch.id()});
    QCOMPARE(probe->property("favourites").toList(), QVariantList{porch.id()});
    // ... and the store has it.
    QCOMPARE(stage_->fixture.store.location().getLastUsed()->favorites, QList<int>{porch.id()});

    // The section is sent as the string "2", and the bloc keeps it as an optional string.
    QVERIFY(QMetaObject::invokeMethod(probe, "filterTo", Q_ARG(QVariant, QStringLiteral("2"))));
    QTRY_COMPARE(probe->property("filter").toString(), QStringLiteral("2"));
    // The QML value above matched, and the bloc's own state holds the same value.
    QCOMPARE(stage_->fixture.app->state().roomSectionfilter,
             std::optional<QString>(QStringLiteral("2")));
}

QTEST_MAIN(TestStateHoldersInQml)
#include "tst_state_holders_in_qml.moc"
