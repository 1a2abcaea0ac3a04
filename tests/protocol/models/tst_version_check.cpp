#include "protocol/src/models/version_check.h"

#include <QTest>

class TestVersionCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checkVersion_data();
    void checkVersion();
};

void TestVersionCheck::checkVersion_data() {
    QTest::addColumn<std::optional<QString>>("version");
    QTest::addColumn<bool>("recentEnough");

    // Prepends the marker text to a version number, producing the form checkVersion looks for.
    const auto marked = [](const char *number) {
        return std::optional<QString>(QLatin1String("TARNEL SUITE V") + QLatin1String(number));
    };

    QTest::newRow("no version") << std::optional<QString>() << true;
    QTest::newRow("the reference itself") << marked("4.0.1.6") << true;
    // Only the last part differs, 5 against 6, and that alone makes it false.
    QTest::newRow("last part below") << marked("4.0.1.5") << false;
    QTest::newRow("third part above") << marked("4.0.2.0") << true;
    QTest::newRow("third part below") << marked("4.0.0.9") << false;
    // The first part, 3, is already below 4, so the later parts do not matter.
    QTest::newRow("older major") << marked("3.9") << false;
    QTest::newRow("newer major, short") << marked("5") << true;
    // Parts compare as numbers, not as texts.
    QTest::newRow("two-digit last part") << marked("4.0.1.16") << true;
    QTest::newRow("two-digit major") << marked("10.0.0.0") << true;
    QTest::newRow("extra part after an equal version") << marked("4.0.1.6.1") << true;
    // A prefix that is equal as far as it goes counts as recent enough, and so does an equal
    // version with extra parts.
    QTest::newRow("shorter but equal so far") << marked("4.0.1") << true;
    QTest::newRow("marker inside a longer text")
        << std::optional<QString>(QStringLiteral("Made with TARNEL SUITE V4.0.1.5")) << false;
    // Texts that give no result count as recent enough.
    QTest::newRow("empty text") << std::optional<QString>(QString()) << true;
    QTest::newRow("no marker") << std::optional<QString>(QStringLiteral("4.0.1.5")) << true;
    // A non-numeric or empty part makes the number unreadable, which is treated as recent enough
    // rather than too old.
    QTest::newRow("part not a number") << marked("4.0.x.5") << true;
    QTest::newRow("empty part") << marked("3..1") << true;
    QTest::newRow("nothing after the marker") << marked("") << true;
}

void TestVersionCheck::checkVersion() {
    QFETCH(std::optional<QString>, version);
    QFETCH(bool, recentEnough);
    // The :: prefix calls the free function, not this class's slot of the same name.
    QCOMPARE(::checkVersion(version), recentEnough);
}

QTEST_GUILESS_MAIN(TestVersionCheck)
#include "support/test_metatypes.h"
#include "tst_version_check.moc"
