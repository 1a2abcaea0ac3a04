// A first start that tries the demo: "Try demo version" on the welcome
// screen, against the demonstration unit, opens the dashboard with the demo
// favourites live; a light switched on from its card reaches the unit and
// the card shows it on; the dimmer's sheet set to 40 % reaches the unit.
#include "journey.h"

#include "support/fake_central_unit.h"

#include <QTest>

using journey::Node;
using namespace Qt::StringLiterals;

namespace {

const QString DemoHost = u"127.0.0.200"_s;
// Nothing listens there: the cloud, the broker and the status feed.
const QString Nowhere = u"127.0.0.209"_s;
constexpr int XDisplay = 81;

// The demo favourite that is a dimmer, at 1/2/4 of the demonstration house.
const QString Dimmer = u"Dining table"_s;

} // namespace

class TestDemoJourney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tryTheDemoAndOperateIt();

private:
    journey::Desktop m_desktop{XDisplay};
    testsupport::FakeCentralUnit m_unit;
    journey::Client m_client;
};

void TestDemoJourney::initTestCase() {
    QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error()));
    QVERIFY2(m_unit.start(DemoHost, {u"--demo"_s}), qPrintable(m_unit.errorString()));
}

void TestDemoJourney::tryTheDemoAndOperateIt() {
    QVERIFY2(m_client.start(m_desktop, journey::hostArguments(DemoHost, Nowhere)),
             qPrintable(m_client.error()));

    // A first start: the welcome screen, and nothing connects yet.
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Try demo version"_s));
    QVERIFY(m_unit.waitForConnections(1, 30000));

    // The dashboard with the demo favourites, live: the unit's level of the
    // dimmer shows on its card.
    QVERIFY(m_unit.setState(1, 2, 4, {{"level", 55}}, true));
    JOURNEY_TRY(m_desktop.cardStatus(Dimmer) == u"55%"_s, 30000);

    // The unit switches it off; a click on its icon switches it on again.
    QVERIFY(m_unit.setState(1, 2, 4, {{"level", 0}, {"last_level", 55}}, true));
    QTRY_VERIFY2_WITH_TIMEOUT(m_desktop.cardStatus(Dimmer) == u"0%"_s,
                              qPrintable(m_desktop.cardStatus(Dimmer)), 20000);
    QVERIFY(m_unit.clearFrames());
    const std::optional<Node> icon = m_desktop.waitFor(u"push button"_s, Dimmer);
    QVERIFY(icon);
    QVERIFY(m_desktop.click(icon->centre()));
    QList<testsupport::ReceivedFrame> commands = m_unit.waitForFrames(1, 0x07, 10000);
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands.first().payload.toHex(' '), "07 01 02 00 04 67");
    QTRY_VERIFY2_WITH_TIMEOUT(m_desktop.cardStatus(Dimmer) == u"55%"_s,
                              qPrintable(m_desktop.cardStatus(Dimmer)), 20000);

    // A click on the card beside its icon opens the dimmer's sheet; its
    // slider, dragged to 40 % and let go, sends that level.
    QVERIFY(m_unit.clearFrames());
    QVERIFY(m_desktop.click(icon->centre() + QPoint(100, 0)));
    const std::optional<Node> slider = m_desktop.waitFor(u"slider"_s, QString());
    JOURNEY_VERIFY(slider);
    QCOMPARE(slider->value, 55.0);
    QVERIFY2(m_desktop.slide(*slider, 40), qPrintable(m_desktop.error()));
    commands = m_unit.waitForFrames(1, 0x07, 10000);
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands.first().payload.toHex(' '), "07 01 02 00 04 28");
    QTRY_VERIFY2_WITH_TIMEOUT(m_desktop.cardStatus(Dimmer) == u"40%"_s,
                              qPrintable(m_desktop.cardStatus(Dimmer)), 20000);
}

QTEST_GUILESS_MAIN(TestDemoJourney)
#include "tst_demo.moc"
