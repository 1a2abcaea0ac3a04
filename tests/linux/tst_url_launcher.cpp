// Which addresses the URL launcher hands to the desktop: http, https and
// mailto only, and nothing that could carry more than an address.
#include "plugins/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

namespace {

// Stands in for the desktop's browser and mail program.
class Desktop : public QObject {
    Q_OBJECT

public:
    // Every URL delivered to open, in order; filter clears it before each row.
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices calls the handler by the slot name "open" given in initTestCase, so it has
    // to be a slot.
    void open(const QUrl &url) { opened.append(url); }
};

// Refused schemes are routed to Desktop as well as accepted ones, so any URL handed out under one
// of them is recorded here instead of reaching a real program.
const QStringList kSchemes{"http", "https", "mailto", "file", "ftp", "javascript", "data", "tel"};

} // namespace

class TestUrlLauncher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void filter_data();
    void filter();

private:
    Desktop m_desktop;
};

void TestUrlLauncher::initTestCase() {
    for (const QString &scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, &m_desktop, "open");
}

void TestUrlLauncher::cleanupTestCase() {
    // Removes the handlers at the end so QDesktopServices keeps no pointer to m_desktop once the
    // test object is gone.
    for (const QString &scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestUrlLauncher::filter_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("launchable");
    // Rows cover accepted forms first, then schemes other than http, https and mailto, then URLs
    // with no host or address, then blanks, line breaks, quotes, backslashes and non-ASCII,
    // refused even under https.
    QTest::newRow("https") << "https://portal.korvane-cloud.example/register" << true;
    QTest::newRow("http with port, query and fragment") << "http://127.0.0.1:8080/a?b=c#d" << true;
    QTest::newRow("scheme in capitals") << "HTTPS://www.korvane.example/terms" << true;
    QTest::newRow("encoded characters") << "https://www.korvane.example/a%20b" << true;
    QTest::newRow("mailto") << "mailto:support@korvane.example?subject=Hi" << true;
    QTest::newRow("mailto without address") << "mailto:" << false;
    QTest::newRow("https without host") << "https:///etc/passwd" << false;
    QTest::newRow("https without //") << "https:www.korvane.example" << false;
    QTest::newRow("bare https") << "https://" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://ftp.example/x" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("tel") << "tel:+421900000000" << false;
    QTest::newRow("no scheme") << "www.korvane.example" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("space") << "https://www.korvane.example/a b" << false;
    QTest::newRow("line break") << "https://www.korvane.example/\n--new-window" << false;
    QTest::newRow("quote") << "https://www.korvane.example/\"x" << false;
    QTest::newRow("backslash") << "https://www.korvane.example\\x" << false;
    QTest::newRow("non-ASCII") << QString::fromUtf8("https://www.korvané.example/") << false;
    QTest::newRow("option-like") << "--help" << false;
}

void TestUrlLauncher::filter() {
    QFETCH(QString, url);
    QFETCH(bool, launchable);
    m_desktop.opened.clear();

    // The check and the opening call must agree on every row.
    QCOMPARE(isLaunchableUrl(url), launchable);
    QCOMPARE(openLaunchableUrl(url), launchable);
    // An accepted URL is handed on exactly once, equal to its strict-mode parse; a refused one
    // reaches no handler at all.
    if (launchable)
        QCOMPARE(m_desktop.opened, QList<QUrl>{QUrl(url, QUrl::StrictMode)});
    else
        QVERIFY(m_desktop.opened.isEmpty());
}

QTEST_MAIN(TestUrlLauncher)
#include "tst_url_launcher.moc"
