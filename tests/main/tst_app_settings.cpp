// The settings overrides of the command line: what each option takes, and
// what it refuses without changing anything.
#include "main/app_settings.h"
#include "support/test_certificates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The setting an option changes, as text.
QString field(const AppSettings &settings, const QString &option) {
    if (option == "--demo-host")
        return settings.demoHost;
    if (option == "--cloud-api")
        return settings.cloudApiBaseUrl.toString();
    if (option == "--broker-host")
        return settings.brokerHost;
    if (option == "--status-feed")
        return settings.statusFeedUrl.toString();
    if (option == "--portal-host")
        return settings.portalHost;
    if (option == "--website-host")
        return settings.websiteHost;
    if (option == "--extra-ca")
        return settings.extraCaFile;
    qFatal("no such option %s", qPrintable(option));
}

} // namespace

class TestAppSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void withoutArgumentsTheCompiledInSettingsHold();
    void overrides_data();
    void overrides();
    void refusedValuesChangeNothing_data();
    void refusedValuesChangeNothing();
    void credentialsInARefusedAddressAreNotRepeated();
    void anExtraCaFileIsTakenWithItsCertificates();

private:
    testsupport::TestCertificates m_certificates;
    QTemporaryDir m_dir;
};

void TestAppSettings::initTestCase() {
    QString error;
    QVERIFY2(m_certificates.make({"127.0.0.1"}, &error), qPrintable(error));
    QFile notPem(m_dir.filePath("not-a-certificate.pem"));
    QVERIFY(notPem.open(QIODevice::WriteOnly));
    notPem.write("-----BEGIN NOTHING-----\n");
}

void TestAppSettings::withoutArgumentsTheCompiledInSettingsHold() {
    QStringList problems;
    const AppSettings settings = AppSettings::fromArguments({}, &problems);
    QVERIFY(problems.isEmpty());
    const AppSettings defaults = AppSettings::defaults();
    QCOMPARE(settings.demoHost, defaults.demoHost);
    QCOMPARE(settings.brokerHost, defaults.brokerHost);
    QCOMPARE(settings.cloudApiBaseUrl, defaults.cloudApiBaseUrl);
    QVERIFY(settings.extraCaFile.isEmpty());
    QVERIFY(settings.extraCaCertificates.isEmpty());
    QVERIFY(!defaults.demoHost.isEmpty() && !defaults.portalHost.isEmpty());
    QCOMPARE(defaults.cloudApiBaseUrl.scheme(), QStringLiteral("https"));
}

void TestAppSettings::overrides_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::newRow("demo host, next argument")
        << QStringList{"--demo-host", "127.0.0.7"} << "--demo-host"
        << "127.0.0.7";
    QTest::newRow("demo host after =") << QStringList{"--demo-host=demo.local"} << "--demo-host"
                                       << "demo.local";
    QTest::newRow("cloud API") << QStringList{"--cloud-api", "https://127.0.0.9:8443/api"}
                               << "--cloud-api"
                               << "https://127.0.0.9:8443/api";
    QTest::newRow("broker host") << QStringList{"--broker-host", "broker-1.example"}
                                 << "--broker-host"
                                 << "broker-1.example";
    QTest::newRow("status feed")
        << QStringList{"--status-feed=https://127.0.0.9:8443/messages.json"} << "--status-feed"
        << "https://127.0.0.9:8443/messages.json";
    QTest::newRow("portal host") << QStringList{"--portal-host", "portal.test"} << "--portal-host"
                                 << "portal.test";
    QTest::newRow("web site host") << QStringList{"--website-host", "www.test"} << "--website-host"
                                   << "www.test";
    QTest::newRow("the last of two wins")
        << QStringList{"--broker-host", "a.test", "--broker-host", "b.test"} << "--broker-host"
        << "b.test";
}

void TestAppSettings::overrides() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    QFETCH(QString, value);
    QStringList problems;
    const AppSettings settings = AppSettings::fromArguments(arguments, &problems);
    QCOMPARE(problems, QStringList{});
    QCOMPARE(field(settings, option), value);
}

void TestAppSettings::refusedValuesChangeNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("problem");
    QTest::newRow("host with a port") << QStringList{"--demo-host", "127.0.0.7:80"} << "--demo-host"
                                      << "--demo-host: unusable value";
    QTest::newRow("host with a path") << QStringList{"--broker-host", "a.test/x"} << "--broker-host"
                                      << "--broker-host: unusable value";
    QTest::newRow("host with credentials")
        << QStringList{"--portal-host", "user@portal.test"} << "--portal-host"
        << "--portal-host: unusable value";
    QTest::newRow("host with a leading hyphen")
        << QStringList{"--website-host", "-www.test"} << "--website-host"
        << "--website-host: unusable value";
    QTest::newRow("plain http, which TLS would not protect")
        << QStringList{"--cloud-api", "http://127.0.0.9/api"} << "--cloud-api"
        << "--cloud-api: unusable value";
    QTest::newRow("address without a host")
        << QStringList{"--status-feed", "https:///feed"} << "--status-feed"
        << "--status-feed: unusable value";
    QTest::newRow("missing value") << QStringList{"--demo-host"} << "--demo-host"
                                   << "--demo-host needs a value";
    QTest::newRow("CA file that does not exist")
        << QStringList{"--extra-ca", "/nonexistent/ca.pem"} << "--extra-ca"
        << "--extra-ca: unusable value";
    QTest::newRow("CA file that holds no certificate")
        << QStringList{"--extra-ca", m_dir.filePath("not-a-certificate.pem")} << "--extra-ca"
        << "--extra-ca: unusable value";
    QTest::newRow("CA file that is a directory")
        << QStringList{"--extra-ca", m_dir.path()} << "--extra-ca"
        << "--extra-ca: unusable value";
    QTest::newRow("unknown option") << QStringList{"--verbose"} << "--demo-host"
                                    << "Unknown argument: --verbose";
    QTest::newRow("stray word") << QStringList{"a"} << "--demo-host"
                                << "Unknown argument: a";
}

void TestAppSettings::refusedValuesChangeNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    QFETCH(QString, problem);
    QStringList problems;
    const AppSettings settings = AppSettings::fromArguments(arguments, &problems);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems[0].startsWith(problem), qPrintable(problems[0]));
    QCOMPARE(field(settings, option), field(AppSettings::defaults(), option));
}

void TestAppSettings::credentialsInARefusedAddressAreNotRepeated() {
    QStringList problems;
    AppSettings::fromArguments({"--cloud-api", "http://alice:secret@127.0.0.9/api"}, &problems);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(!problems[0].contains("secret") && !problems[0].contains("alice"),
             qPrintable(problems[0]));
}

void TestAppSettings::anExtraCaFileIsTakenWithItsCertificates() {
    // Given relative to the working directory, kept absolute.
    const QString relative = QDir::current().relativeFilePath(m_certificates.caFile());
    QStringList problems;
    const AppSettings settings = AppSettings::fromArguments({"--extra-ca", relative}, &problems);
    QCOMPARE(problems, QStringList{});
    QCOMPARE(settings.extraCaFile, m_certificates.caFile());
    QCOMPARE(settings.extraCaCertificates, m_certificates.ca());
}

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
