// A first start that sets up a local installation: the central unit's
// address typed in, one of its two configurations picked, setup completed;
// then the rooms tab, a room opened from the overview, and its shutter
// operated from its card, whose estimated position moves while the unit
// (which reports only the start and the end of a run) moves it.
#include "journey.h"

#include "support/fake_central_unit.h"
#include "support/gui_file.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using journey::Node;
using namespace Qt::StringLiterals;

namespace {

const QString UnitHost = u"127.0.0.201"_s;
// Nothing listens there: the demonstration unit, the cloud, the broker and
// the status feed.
const QString Nowhere = u"127.0.0.209"_s;
constexpr int XDisplay = 82;

// The Living room's shutter of the demonstration house, at 1/6/1, up.
const QString Shutter = u"Living room shutter"_s;

bool write(const QString &file, const QByteArray &bytes) {
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// "37%" as 37; nothing for the end texts ("Up", "Down") and anything else.
std::optional<int> percentage(const QString &status) {
    static const QRegularExpression pattern(u"^(\\d+)%$"_s);
    const QRegularExpressionMatch match = pattern.match(status);
    return match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt;
}

} // namespace

class TestLocalSetupJourney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void setUpALocalInstallationAndMoveAShutter();

private:
    journey::Desktop m_desktop{XDisplay};
    testsupport::FakeCentralUnit m_unit;
    QTemporaryDir m_guiDir;
    journey::Client m_client;
};

void TestLocalSetupJourney::initTestCase() {
    QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error()));
    // Two configurations; the second is the demonstration house, whose
    // functions and states the unit has.
    QVERIFY(write(m_guiDir.filePath(u"Fenwa_V2.txt"_s),
                  "KV\nHouse;1718000000000;5\nGarden house;1718000000001;6\nKV\n"));
    QVERIFY(
        write(m_guiDir.filePath(u"House.gui"_s), testsupport::guiFileOfFixture(u"house.xml"_s)));
    QVERIFY(write(m_guiDir.filePath(u"Garden house.gui"_s),
                  testsupport::guiFileOfFixture(u"demo_house.xml"_s)));
    QVERIFY2(m_unit.start(UnitHost, {u"--gui-dir"_s, m_guiDir.path(), u"--state"_s,
                                     QStringLiteral(FENWA_FIXTURES_DIR "/demo_house.json")}),
             qPrintable(m_unit.errorString()));
}

void TestLocalSetupJourney::setUpALocalInstallationAndMoveAShutter() {
    QVERIFY2(m_client.start(m_desktop, journey::hostArguments(Nowhere, Nowhere)),
             qPrintable(m_client.error()));

    // Welcome, then the local installation.
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Next"_s));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"I have a local installation."_s));

    // The address field comes with a start of an address in it: replaced.
    const std::optional<Node> field = m_desktop.waitFor(u"text"_s, QString());
    JOURNEY_VERIFY(field);
    QVERIFY(m_desktop.click(field->centre()));
    QVERIFY(m_desktop.key(u"ctrl+a"_s));
    QVERIFY(m_desktop.type(UnitHost));
    QVERIFY(m_desktop.click(u"push button"_s, u"Connect"_s));

    // The unit's two configurations; the second picked, then Next.
    JOURNEY_VERIFY(m_desktop.waitFor(u"push button"_s, u"House"_s));
    QVERIFY(m_desktop.click(u"push button"_s, u"Garden house"_s));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Next"_s));
    QVERIFY(m_unit.httpRequestPaths().contains(u"/gui_files/Garden%20house.gui"_s));

    // Setup complete, and on to the main screen.
    JOURNEY_VERIFY(m_desktop.waitFor(u"push button"_s, u"Add another"_s));
    QVERIFY(m_desktop.click(u"push button"_s, u"Complete"_s));
    QVERIFY(m_unit.waitForConnections(1, 30000));

    // The rooms tab, then the Living room from the overview.
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Rooms"_s));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Living room"_s));
    JOURNEY_TRY(m_desktop.cardStatus(Shutter) == u"Up"_s, 20000);

    // A click on its icon: the unit gets the move and runs the shutter down
    // for 8 s, reporting only the start and the end.
    QVERIFY(m_unit.setState(1, 6, 1, {{"travel_ms", 8000}}));
    QVERIFY(m_unit.clearFrames());
    const std::optional<Node> icon = m_desktop.waitFor(u"push button"_s, Shutter);
    QVERIFY(icon);
    QVERIFY(m_desktop.click(icon->centre()));
    const QList<testsupport::ReceivedFrame> commands = m_unit.waitForFrames(1, 0x07, 10000);
    QCOMPARE(commands.size(), 1);
    QVERIFY2(commands.first().payload.startsWith(QByteArray::fromHex("0701060001")),
             commands.first().payload.toHex(' ').constData());

    // Meanwhile the card shows the position the program estimates, rising.
    QList<int> seen;
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
            if (const std::optional<int> at = percentage(m_desktop.cardStatus(Shutter));
                at && (seen.isEmpty() || *at != seen.last()))
                seen.append(*at);
            return seen.size() >= 3;
        }(),
        qPrintable(m_desktop.cardStatus(Shutter)), 30000);
    QVERIFY2(std::is_sorted(seen.cbegin(), seen.cend()), qPrintable(m_desktop.cardStatus(Shutter)));
    QVERIFY(seen.first() > 0 && seen.last() < 100);
    // And the end of the run as the unit reports it.
    QTRY_VERIFY2_WITH_TIMEOUT(m_desktop.cardStatus(Shutter) == u"Down"_s,
                              qPrintable(m_desktop.cardStatus(Shutter)), 30000);
    QCOMPARE(m_unit.state(1, 6, 1).value(u"position"_s).toInt(), 100);
}

QTEST_GUILESS_MAIN(TestLocalSetupJourney)
#include "tst_local_setup.moc"
