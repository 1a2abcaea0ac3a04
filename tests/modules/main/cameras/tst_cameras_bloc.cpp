// CamerasBloc and its list model against the real store, AppBloc and
// ConnectionBloc: the cameras of the active location, one per key, as the
// location and its configuration change; no new state, and no row touched,
// when the list is rebuilt with the same cameras; and a closed bloc that is
// left alone.

#include "modules/main/cameras/cameras_model.h"

#include "cameras_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace camerastest;

namespace {

// Nothing listens here: the locations' connections fail, which the cameras
// do not care about.
const QString UnitHost = QStringLiteral("127.0.0.85");

// frontDoorInTheGarage copies this function, so the two share every camera field and count as one
// camera.
VexoFunction frontDoor() {
    return cameraFunction(QStringLiteral("Front door"), 1, 1,
                          QStringLiteral("http://192.0.2.10/snapshot.jpg"));
}
VexoFunction intercom() {
    return cameraFunction(QStringLiteral("Intercom"), 2, 2,
                          QStringLiteral("http://192.0.2.11/mjpeg/intercom"), 1);
}
VexoFunction garden() {
    return cameraFunction(QStringLiteral("Garden"), 3, 3, QStringLiteral("rtsp://192.0.2.12/live"),
                          1);
}
VexoFunction porch() {
    return cameraFunction(QStringLiteral("Porch"), 4, 4,
                          QStringLiteral("http://192.0.2.13/snap.jpg"));
}

// The same camera entry listed again on another page.
VexoFunction frontDoorInTheGarage() {
    // The copy keeps cameraConfig untouched; only name and room differ, which is what lets the
    // rows tell the kept entry apart by name.
    VexoFunction function = frontDoor();
    function.name = QStringLiteral("Front door (garage)");
    function.room = QStringLiteral("Garage");
    return function;
}

VexoFunction withoutConfiguration() {
    VexoFunction function = cameraFunction(QStringLiteral("Spare camera"), 6, 6, QString());
    // Clearing the optional config leaves a function that is still a camera by category but has no
    // camera, which the rows expect to be left out.
    function.cameraConfig.reset();
    return function;
}

// Not a camera by its category number, whatever its icon says.
VexoFunction recategorised(VexoFunction function, FunctionCategory category) {
    // Only categoryNumber changes; vexoFunctionCategory keeps its old value, so a row can tell
    // which of the two the bloc reads.
    function.categoryNumber = functionCategoryNumber(category);
    return function;
}

// What a model was told, one line per signal.
class ModelLog : public QObject {
public:
    // Each handler records only the first row of an insert or remove and the top row of a change.
    // A multi-row signal therefore shows as one line, which is why "all cameras replaced" expects
    // three separate removals.
    explicit ModelLog(QAbstractItemModel &model) {
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int) {
                    lines << QStringLiteral("insert %1").arg(first);
                });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int) {
                    lines << QStringLiteral("remove %1").arg(first);
                });
        connect(&model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int from, int, const QModelIndex &, int to) {
                    lines << QStringLiteral("move %1 %2").arg(from).arg(to);
                });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &top, const QModelIndex &) {
                    lines << QStringLiteral("change %1").arg(top.row());
                });
        connect(&model, &QAbstractItemModel::modelReset, this,
                [this] { lines << QStringLiteral("reset"); });
    }
    // Signal lines in the order they arrived, compared whole against a row's expectation.
    QStringList lines;
};

// Reads NameRole from column 0 of each row, giving the model's view in row order.
QStringList namesIn(const QAbstractItemModel &model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data(CamerasModel::NameRole).toString();
    return names;
}

} // namespace

// Needed so QTest::addColumn and QFETCH can carry a QList<VexoFunction> through the QVariant-based
// test data.
Q_DECLARE_METATYPE(QList<VexoFunction>)

class TestCamerasBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void camerasOfTheActiveLocation_data();
    void camerasOfTheActiveLocation();
    void followsTheActiveLocation();
    void sameCamerasPublishNothing();
    void modelKeepsItsRows_data();
    void modelKeepsItsRows();
    void noPublicAddressOnALocalLink();
    void closedBlocIsLeftAlone();

private:
    // The active location with other functions, as a configuration update gives it.
    void updateActiveLocation(const QList<VexoFunction> &functions);

    // Shared by every test function; cleanup stops it after each one (and after each data row), so
    // every test starts its own store and blocs.
    Fixture fixture_;
};

void TestCamerasBloc::cleanup() {
    fixture_.stop();
}

void TestCamerasBloc::updateActiveLocation(const QList<VexoFunction> &functions) {
    // Dereferences the active location, so this may only be called after start has opened one.
    Location location = *fixture_.app->state().activeLocation;
    location.functions = functions;
    // Functions compare by address and room only; an applied update is parsed anew.
    location.tarnelXmlConfigParsed = location.tarnelXmlConfigParsed.addSecs(60);
    // The same location is passed as the updated one and as the whole list, so only
    // single-location setups call this.
    fixture_.app->add(AppLocationsUpdated{location, {location}});
}

void TestCamerasBloc::camerasOfTheActiveLocation_data() {
    QTest::addColumn<QList<VexoFunction>>("functions");
    QTest::addColumn<QStringList>("cameras");
    const VexoFunction hallLight = lightFunction(QStringLiteral("Hall light"), 1);

    // Worked through: hallLight is not a camera; Front door and Intercom are kept. The garage copy
    // is then dropped because Front door, with the same key, came first. Garden is kept, giving
    // three names.
    QTest::newRow("one per key, the first in configuration order wins")
        << QList<VexoFunction>{hallLight, frontDoor(), intercom(), frontDoorInTheGarage(), garden()}
        << QStringList{u"Front door"_s, u"Intercom"_s, u"Garden"_s};
    // Here the garage copy comes first, so it wins and the plain Front door later in the list is
    // dropped.
    QTest::newRow("the later one of a key first in the list")
        << QList<VexoFunction>{frontDoorInTheGarage(), intercom(), frontDoor()}
        << QStringList{u"Front door (garage)"_s, u"Intercom"_s};
    QTest::newRow("no camera functions: no cameras")
        << QList<VexoFunction>{hallLight} << QStringList{};
    QTest::newRow("a camera function without a camera is left out")
        << QList<VexoFunction>{withoutConfiguration(), porch()} << QStringList{u"Porch"_s};
    QTest::newRow("the category number decides")
        << QList<VexoFunction>{recategorised(frontDoor(), FunctionCategory::LIGHTS),
                               recategorised(porch(), FunctionCategory::CAMERA)}
        << QStringList{u"Porch"_s};
}

void TestCamerasBloc::camerasOfTheActiveLocation() {
    QFETCH(QList<VexoFunction>, functions);
    QFETCH(QStringList, cameras);
    QVERIFY(fixture_.start({localLocation(1, UnitHost, functions)}));
    // QTRY because the bloc publishes its list from the event loop after the app state arrives.
    QTRY_COMPARE(fixture_.cameraNames(), cameras);
    // Each camera carries the configuration of the function that was kept.
    for (const Camera &camera : fixture_.cameras->state().cameras) {
        // Matching by name finds the function that was kept, since the dropped one of a key has a
        // different name in these rows.
        const auto kept =
            std::find_if(functions.cbegin(), functions.cend(),
                         [&](const VexoFunction &f) { return f.name == camera.name; });
        QVERIFY(kept != functions.cend());
        // Dereferencing is sound here because a function without a config never becomes a camera
        // in these rows.
        QCOMPARE(camera.cameraConfig, *kept->cameraConfig);
    }
}

void TestCamerasBloc::followsTheActiveLocation() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Three locations with falling times; the test expects location 1, the newest, to be active
    // first.
    QVERIFY(fixture_.start(
        {localLocation(1, UnitHost, {frontDoor(), intercom()}, now),
         localLocation(2, UnitHost, {garden()}, now.addDays(-1)),
         localLocation(3, UnitHost, {lightFunction(u"Lamp"_s, 1)}, now.addDays(-2))}));
    QTRY_COMPARE(fixture_.cameraNames(), (QStringList{u"Front door"_s, u"Intercom"_s}));
    fixture_.app->add(AppLocationSelected{2});
    QTRY_COMPARE(fixture_.cameraNames(), QStringList{u"Garden"_s});
    fixture_.app->add(AppLocationSelected{3});
    // Location 3 has only a light, so the camera list becomes empty rather than keeping Garden.
    QTRY_COMPARE(fixture_.cameraNames(), QStringList{});
}

// The list is rebuilt from every new application state; the same cameras
// make no new state, so nothing that shows them starts again.
void TestCamerasBloc::sameCamerasPublishNothing() {
    const QList<VexoFunction> functions{lightFunction(u"Lamp"_s, 1), frontDoor(), intercom()};
    QVERIFY(fixture_.start({localLocation(1, UnitHost, functions)}));
    QTRY_COMPARE(fixture_.cameraNames(), (QStringList{u"Front door"_s, u"Intercom"_s}));
    // Spies start after the first list has arrived, so the initial publication is not counted.
    QSignalSpy appStates(fixture_.app.get(), &BlocBase::stateChanged);
    QSignalSpy cameraStates(fixture_.cameras.get(), &BlocBase::stateChanged);

    // A favourite toggle, a filter change and a configuration update that only adds a light: three
    // app states, none of which changes a camera.
    fixture_.app->add(AppFunctionFavoriteTapped{functions[0].id()});
    fixture_.app->add(AppFilterChanged{QStringLiteral("2")});
    updateActiveLocation(functions + QList<VexoFunction>{lightFunction(u"Porch light"_s, 2)});
    QTRY_COMPARE(appStates.size(), 3);
    // Gives a late camera state time to arrive before asserting there was none.
    QTest::qWait(100);
    QCOMPARE(cameraStates.size(), 0);

    // A camera that does change makes exactly one state.
    VexoFunction renamed = intercom();
    renamed.name = QStringLiteral("Door phone");
    // The lamps go and Intercom is renamed; only the rename touches a camera, so exactly one
    // camera state follows.
    updateActiveLocation({frontDoor(), renamed});
    QTRY_COMPARE(fixture_.cameraNames(), (QStringList{u"Front door"_s, u"Door phone"_s}));
    QCOMPARE(cameraStates.size(), 1);
}

void TestCamerasBloc::modelKeepsItsRows_data() {
    QTest::addColumn<QList<VexoFunction>>("functions");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("names");

    const QStringList base{u"Front door"_s, u"Intercom"_s, u"Garden"_s};
    // A light placed between cameras leaves the camera rows as they were: no signal at all.
    QTest::newRow("the same cameras and a new light")
        << QList<VexoFunction>{frontDoor(), lightFunction(u"Lamp"_s, 1), intercom(), garden()}
        << QStringList{} << base;
    QTest::newRow("a camera added between two")
        << QList<VexoFunction>{frontDoor(), porch(), intercom(), garden()}
        << QStringList{u"insert 1"_s}
        << QStringList{u"Front door"_s, u"Porch"_s, u"Intercom"_s, u"Garden"_s};
    QTest::newRow("a camera gone")
        << QList<VexoFunction>{frontDoor(), garden()} << QStringList{u"remove 1"_s}
        << QStringList{u"Front door"_s, u"Garden"_s};
    // Garden goes from row 2 to row 0 as a single move, not a remove and an insert.
    QTest::newRow("the last camera moved first")
        << QList<VexoFunction>{garden(), frontDoor(), intercom()} << QStringList{u"move 2 0"_s}
        << QStringList{u"Garden"_s, u"Front door"_s, u"Intercom"_s};
    VexoFunction renamed = intercom();
    renamed.name = QStringLiteral("Door phone");
    QTest::newRow("a camera renamed")
        << QList<VexoFunction>{frontDoor(), renamed, garden()} << QStringList{u"change 1"_s}
        << QStringList{u"Front door"_s, u"Door phone"_s, u"Garden"_s};
    // Only the URL differs, so row 1 is reported as changed while every name stays the same.
    VexoFunction moved = intercom();
    moved.cameraConfig->url = QStringLiteral("http://192.0.2.99/mjpeg/intercom");
    QTest::newRow("a camera at another address")
        << QList<VexoFunction>{frontDoor(), moved, garden()} << QStringList{u"change 1"_s} << base;
    // Porch shares no key with the old cameras, so the old rows are removed from last to first,
    // then Porch is inserted at 0.
    QTest::newRow("all cameras replaced")
        << QList<VexoFunction>{porch()}
        << QStringList{u"remove 2"_s, u"remove 1"_s, u"remove 0"_s, u"insert 0"_s}
        << QStringList{u"Porch"_s};
}

void TestCamerasBloc::modelKeepsItsRows() {
    QFETCH(QList<VexoFunction>, functions);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, names);
    QVERIFY(fixture_.start({localLocation(1, UnitHost, {frontDoor(), intercom(), garden()})}));
    QTRY_COMPARE(fixture_.cameraNames().size(), 3);
    // Built after the three cameras are in the bloc, so the model starts full.
    CamerasModel model(*fixture_.cameras);
    // The tester checks the model's consistency on each of its signals and reports problems as
    // QtTest failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(namesIn(model), (QStringList{u"Front door"_s, u"Intercom"_s, u"Garden"_s}));
    // Attached after the initial check, so only the update's signals are logged.
    ModelLog log(model);

    updateActiveLocation(functions);
    // This waits for the app to take the new functions; the camera bloc may lag behind, hence the
    // short wait after it.
    QTRY_COMPARE(fixture_.app->state().activeLocation->functions.size(), functions.size());
    QTest::qWait(50);
    QCOMPARE(log.lines, expected);
    QCOMPARE(namesIn(model), names);
    // Every role of a row is compared with the bloc state at the same index, so the model's row
    // order must follow the state's.
    for (int row = 0; row < model.rowCount(); ++row) {
        const CameraConfig &config = fixture_.cameras->state().cameras[row].cameraConfig;
        const QModelIndex index = model.index(row, 0);
        QCOMPARE(index.data(CamerasModel::KeyRole).toInt(), config.key);
        QCOMPARE(index.data(CamerasModel::UrlRole).toString(), config.url);
        QCOMPARE(index.data(CamerasModel::VideocodecRole).toInt(), config.videocodec);
        QCOMPARE(index.data(CamerasModel::CloudportRole).toInt(), config.cloudport);
        QCOMPARE(index.data(CamerasModel::UsernameRole).toString(), config.username);
        QCOMPARE(index.data(CamerasModel::PasswordRole).toString(), config.password);
    }
}

void TestCamerasBloc::noPublicAddressOnALocalLink() {
    QVERIFY(fixture_.start({localLocation(1, UnitHost, {frontDoor()})}));
    QTRY_COMPARE(fixture_.cameraNames(), QStringList{u"Front door"_s});
    // A location reached locally has no public address, and the model's property mirrors the
    // state's empty value.
    QCOMPARE(fixture_.cameras->state().publicIp, QString());
    CamerasModel model(*fixture_.cameras);
    QCOMPARE(model.publicIp(), QString());
}

void TestCamerasBloc::closedBlocIsLeftAlone() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(fixture_.start({localLocation(1, UnitHost, {frontDoor()}, now),
                            localLocation(2, UnitHost, {garden()}, now.addDays(-1))}));
    QTRY_COMPARE(fixture_.cameraNames(), QStringList{u"Front door"_s});
    // Closed before the selection, so the app still moves on but the camera list must not follow.
    fixture_.cameras->close();
    QSignalSpy appStates(fixture_.app.get(), &BlocBase::stateChanged);
    fixture_.app->add(AppLocationSelected{2});
    // Proves the selection was handled by the app before checking that the cameras stayed put.
    QTRY_VERIFY(appStates.size() > 0);
    QTest::qWait(100);
    QCOMPARE(fixture_.cameraNames(), QStringList{u"Front door"_s});
}

QTEST_MAIN(TestCamerasBloc)
#include "tst_cameras_bloc.moc"
