// Faults met in use: a local installation set up and a light made a
// favourite; the central unit stops and comes back with the light off, and
// the program reconnects and shows it off (not the "on" of before) and
// operates it again; then the program is killed (SIGKILL) and started
// again on the same data folder: the store opens, the location and the
// favourite it had acknowledged on screen are there, live.
#include "journey.h"

#include "support/fake_central_unit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using journey::Node;
using namespace Qt::StringLiterals;

namespace {

const QString UnitHost = u"127.0.0.206"_s;
const QString Nowhere = u"127.0.0.209"_s;
constexpr int XDisplay = 85;

// The Living room's ceiling light of the demonstration house, at 1/1/1, on.
const QString Light = u"Ceiling light"_s;
// ... and its reading lamp, a dimmer at 1/2/1, at 60 %.
const QString Lamp = u"Reading lamp"_s;

QStringList arguments() {
    return journey::hostArguments(Nowhere, Nowhere);
}

// The demonstration house's states with the ceiling light off.
bool writeStateWithTheLightOff(const QString &file) {
    QFile in(QStringLiteral(FENWA_FIXTURES_DIR "/demo_house.json"));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QJsonObject state = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray functions = state.value(u"functions"_s).toArray();
    for (QJsonValueRef entry : functions) {
        QJsonObject function = entry.toObject();
        if (function.value(u"address"_s).toArray() == QJsonArray{1, 1, 1}) {
            function[u"state"_s] = 0;
            entry = function;
        }
    }
    state[u"functions"_s] = functions;
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(state).toJson()) > 0;
}

} // namespace

class TestFaultsJourney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void unitRestartAndAKilledProgram();

private:
    journey::Desktop m_desktop{XDisplay};
    testsupport::FakeCentralUnit m_unit;
    QTemporaryDir m_dir;
    journey::Client m_client;
};

void TestFaultsJourney::initTestCase() {
    QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error()));
    // The demonstration unit serves the demonstration house as its one
    // configuration.
    QVERIFY2(m_unit.start(UnitHost, {u"--demo"_s}), qPrintable(m_unit.errorString()));
}

void TestFaultsJourney::unitRestartAndAKilledProgram() {
    QVERIFY2(m_client.start(m_desktop, arguments()), qPrintable(m_client.error()));

    // A local setup with the unit's one configuration.
    QVERIFY2(m_desktop.setUpLocally(UnitHost), qPrintable(m_desktop.error()));
    QVERIFY(m_unit.waitForConnections(1, 30000));

    // The light made a favourite from its sheet: the dashboard shows it.
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Rooms"_s));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Living room"_s));
    std::optional<Node> icon = m_desktop.waitFor(u"push button"_s, Light);
    JOURNEY_VERIFY(icon);
    QTRY_VERIFY2_WITH_TIMEOUT(m_desktop.cardStatus(Light) == u"ON"_s,
                              qPrintable(m_desktop.cardStatus(Light)), 20000);
    QVERIFY2(m_desktop.makeFavourite(Light), qPrintable(m_desktop.error()));
    QVERIFY(m_desktop.click(u"push button"_s, u"Dashboard"_s));
    JOURNEY_TRY(m_desktop.cardStatus(Light) == u"ON"_s, 20000);

    // The unit goes away; it comes back with the light off.
    const QString state = m_dir.filePath(u"state.json"_s);
    QVERIFY(writeStateWithTheLightOff(state));
    m_unit.stop();
    QVERIFY2(m_unit.start(UnitHost, {u"--demo"_s, u"--state"_s, state}),
             qPrintable(m_unit.errorString()));
    QVERIFY2(m_unit.waitForConnections(1, 60000), "the program did not connect again");
    QTRY_VERIFY2_WITH_TIMEOUT(m_desktop.cardStatus(Light) == u"OFF"_s,
                              qPrintable(m_desktop.cardStatus(Light)), 30000);

    // Live again: a click on its icon reaches the unit and turns it on.
    QVERIFY(m_unit.clearFrames());
    icon = m_desktop.waitFor(u"push button"_s, Light);
    QVERIFY(icon);
    QVERIFY(m_desktop.click(icon->centre()));
    const QList<testsupport::ReceivedFrame> commands = m_unit.waitForFrames(1, 0x07, 10000);
    QCOMPARE(commands.size(), 1);
    QVERIFY2(commands.first().payload.startsWith(QByteArray::fromHex("0701010001")),
             commands.first().payload.toHex(' ').constData());
    QTRY_VERIFY2_WITH_TIMEOUT(m_desktop.cardStatus(Light) == u"ON"_s,
                              qPrintable(m_desktop.cardStatus(Light)), 20000);

    // A second favourite, and the program killed as soon as the dashboard
    // shows it.
    QVERIFY(m_desktop.click(u"push button"_s, u"Rooms"_s));
    QVERIFY2(m_desktop.makeFavourite(Lamp), qPrintable(m_desktop.error()));
    QVERIFY(m_desktop.click(u"push button"_s, u"Dashboard"_s));
    JOURNEY_VERIFY(m_desktop.waitFor(u"push button"_s, Lamp));
    m_client.kill();

    // Started again: straight to the dashboard of the stored location with
    // both favourites, live over a new connection.
    QVERIFY(m_unit.setState(1, 1, 1, {{"state", 0}}));
    QVERIFY2(m_client.start(m_desktop, arguments()), qPrintable(m_client.error()));
    QVERIFY2(m_unit.waitForConnections(2, 30000), qPrintable(m_client.output()));
    JOURNEY_TRY(m_desktop.cardStatus(Light) == u"OFF"_s, 30000);
    JOURNEY_TRY(m_desktop.cardStatus(Lamp) == u"60%"_s, 30000);
    QVERIFY(!m_desktop.showing(u"push button"_s, u"Try demo version"_s));
}

QTEST_GUILESS_MAIN(TestFaultsJourney)
#include "tst_faults.moc"
