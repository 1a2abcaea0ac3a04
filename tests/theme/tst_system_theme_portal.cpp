// The platform's system theme source against a desktop portal on a private
// session bus (its own dbus-daemon), so that the machine's desktop does not
// answer.

#include "theme/system_theme_source.h"

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A bus that lets anyone own and call anything, and starts no services.
constexpr char busConfig[] =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:dir=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

} // namespace

class TestSystemThemePortal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void portalAnswers_data();
    void portalAnswers();
    void withoutAPortalTheOtherRulesAnswer();

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
};

void TestSystemThemePortal::initTestCase() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    QVERIFY(m_dir.isValid());
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QString::fromLatin1(busConfig).arg(m_dir.path()).toUtf8());
    config.close();

    m_bus.start(daemon, {QStringLiteral("--config-file=") + config.fileName(),
                         QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    QVERIFY(m_bus.waitForStarted());
    QTRY_VERIFY(m_bus.canReadLine());
    const QByteArray address = m_bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Before anything asks for the session bus, and for the portal's process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestSystemThemePortal::cleanupTestCase() {
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        m_bus.waitForFinished();
    }
}

void TestSystemThemePortal::portalAnswers_data() {
    QTest::addColumn<QString>("colorScheme");
    QTest::addColumn<bool>("dark");
    QTest::newRow("prefer dark") << "1" << true;
    QTest::newRow("prefer light") << "2" << false;
}

void TestSystemThemePortal::portalAnswers() {
    QFETCH(QString, colorScheme);
    QFETCH(bool, dark);

    QProcess portal;
    portal.start(QStringLiteral(FAKE_PORTAL), {colorScheme});
    QVERIFY(portal.waitForStarted());
    QTRY_VERIFY(portal.canReadLine());
    QCOMPARE(portal.readLine().trimmed(), QByteArray("ready"));

    QCOMPARE(SystemThemeSource::platform().isDarkMode(), dark);

    portal.terminate();
    QVERIFY(portal.waitForFinished());
}

void TestSystemThemePortal::withoutAPortalTheOtherRulesAnswer() {
    // Nobody owns the portal's name: the call fails at once and the other
    // rules decide; asking twice gives the same answer.
    const bool first = SystemThemeSource::platform().isDarkMode();
    QCOMPARE(SystemThemeSource::platform().isDarkMode(), first);
}

QTEST_GUILESS_MAIN(TestSystemThemePortal)
#include "tst_system_theme_portal.moc"
