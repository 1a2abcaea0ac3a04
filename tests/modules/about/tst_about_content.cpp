// The about screen's version line, its licence notices and where its links lead.
#include "modules/about/about_content.h"

#include <QTest>

using namespace aboutcontent;

// Registering the enum as a metatype lets QTest hold it in a data column, which both
// addColumn<LinkTarget::Kind> and QFETCH in linkTargets need.
Q_DECLARE_METATYPE(LinkTarget::Kind)

class TestAboutContent : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void versionLine_data();
    void versionLine();
    void noticesContinueTheText();
    void linkTargets_data();
    void linkTargets();
    void theIconSetsNoticeShipsWithTheProgram();
};

// The rows show that versionLine always writes the leading "v" and the "+" separator: "1.0.96+116"
// gives "v1.0.96+116", "1.0.96" gives "v1.0.96+", and an empty version gives just "v+".
void TestAboutContent::versionLine_data() {
    QTest::addColumn<QString>("productVersion");
    QTest::addColumn<QString>("line");
    QTest::newRow("version and build") << "1.0.96+116"
                                       << "v1.0.96+116";
    QTest::newRow("no build number") << "1.0.96"
                                     << "v1.0.96+";
    QTest::newRow("nothing known") << ""
                                   << "v+";
}

void TestAboutContent::versionLine() {
    QFETCH(QString, productVersion);
    QFETCH(QString, line);
    QCOMPARE(aboutcontent::versionLine(productVersion), line);
}

void TestAboutContent::noticesContinueTheText() {
    const QList<LicenceNotice> notices = licenceNotices();
    // Exactly two notices are expected, and the expected text below fixes their order: the icon
    // set first, then the font.
    QCOMPARE(notices.size(), 2);
    // The input ends in a blank line, yet the result has a single newline after the Qt entry, so
    // withLicenceNotices drops that blank line and the notices continue the same list.
    const QString text = withLicenceNotices(
        QStringLiteral("**Licences**\n\n- Qt, [LGPL](https://x.org)\n\n"), notices);
    QCOMPARE(text,
             QStringLiteral("**Licences**\n\n- Qt, [LGPL](https://x.org)\n"
                            "- Bootstrap Icons: [MIT License](fenwa-licence:bootstrap-icons)\n"
                            "- Roboto: [Apache License 2.0](fenwa-licence:roboto)\n"));
    // Each appended link leads to its own notice.
    for (const LicenceNotice &notice : notices) {
        // licenceLink and linkTarget must round-trip: the custom-scheme link made for a notice has
        // to resolve back to a Licence target with that notice's id.
        const LinkTarget target = linkTarget(licenceLink(notice));
        QCOMPARE(target.kind, LinkTarget::Licence);
        QCOMPARE(target.licenceId, notice.id);
    }
}

// Only web and mail links lead to the browser; an empty link, a web address with no host, a local
// file, any other scheme and a licence link naming no known notice all give Nothing.
void TestAboutContent::linkTargets_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<LinkTarget::Kind>("kind");
    QTest::newRow("https") << "https://www.korvane.example/en/privacy-statement/"
                           << LinkTarget::Browser;
    QTest::newRow("http") << "http://example.org" << LinkTarget::Browser;
    QTest::newRow("mail") << "mailto:support@example.org" << LinkTarget::Browser;
    QTest::newRow("no address") << "" << LinkTarget::Nothing;
    QTest::newRow("a web address without a host") << "https://" << LinkTarget::Nothing;
    QTest::newRow("a local file") << "file:///etc/passwd" << LinkTarget::Nothing;
    QTest::newRow("a program's scheme") << "javascript:alert(1)" << LinkTarget::Nothing;
    QTest::newRow("an unknown notice") << "fenwa-licence:nothing" << LinkTarget::Nothing;
}

void TestAboutContent::linkTargets() {
    QFETCH(QString, link);
    QFETCH(LinkTarget::Kind, kind);
    const LinkTarget target = linkTarget(link);
    QCOMPARE(target.kind, kind);
    if (kind == LinkTarget::Browser)
        QCOMPARE(target.url, QUrl(link));
}

void TestAboutContent::theIconSetsNoticeShipsWithTheProgram() {
    // first() relies on the icon set being the first notice, which the next check confirms by its
    // id.
    const LicenceNotice icons = licenceNotices().first();
    QCOMPARE(icons.id, QStringLiteral("bootstrap-icons"));
    const QString text = readNotice(icons);
    // On failure the notice's file path is printed, showing where readNotice looked.
    QVERIFY2(text.contains(QStringLiteral("Bootstrap Icons")), qPrintable(icons.file));
    QVERIFY(text.contains(QStringLiteral("MIT")));
}

// QTEST_APPLESS_MAIN creates no application object, so each function checked here must work
// without one.
QTEST_APPLESS_MAIN(TestAboutContent)
#include "tst_about_content.moc"
